#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

// What the on-screen keyboard shows, told to assistive technology: each key is
// named by its note and described by what the player marked it as (sounding,
// coming next, tonic); the keyboard's description names the sounding key and
// the coming one. The marks come from the player, never from a key's colour:
// the grey of the coming note is no lit key.
class KeyboardSpeech {
  public:
    struct Texts {
        QStringList noteNames; // the twelve from C
        QString lit;           // the sounding key's description
        QString coming;        // the coming note's key's description
        QString tonic;         // the tonic key's description
        QString litKeys;       // before the sounding key in the keyboard's description
        QString comingKey;     // before the coming key in the keyboard's description
    };

    // The keys the player marked; -1, or any key the keyboard lacks, for none.
    struct Marks {
        int sounding = -1;
        int coming = -1;
        int tonic = -1;
    };

    // keys[k] is Rec(k), inside keyboard.
    KeyboardSpeech(QWidget* keyboard, std::vector<QWidget*> keys, Texts texts);

    void setMarks(const Marks& marks);

  private:
    bool isKey(int key) const;
    QString keyName(int key) const;
    void describeKey(int key);
    void describeKeyboard();

    QWidget* mKeyboard;
    std::vector<QWidget*> mKeys;
    Texts mTexts;
    Marks mMarks;
};
