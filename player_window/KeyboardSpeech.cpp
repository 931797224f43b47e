#include "KeyboardSpeech.h"

#include <QWidget>

#include <utility>

namespace {

constexpr int kLowestMidiNote = 36;
constexpr int kNotesPerOctave = 12;

// Each change is an event for assistive technology: only real ones go out.
void describe(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace

KeyboardSpeech::KeyboardSpeech(QWidget* keyboard, std::vector<QWidget*> keys, Texts texts)
    : mKeyboard(keyboard), mKeys(std::move(keys)), mTexts(std::move(texts)) {
    for (int key = 0; key < int(mKeys.size()); ++key)
        mKeys[key]->setAccessibleName(keyName(key));
}

bool KeyboardSpeech::isKey(int key) const {
    return key >= 0 && key < int(mKeys.size());
}

// Scientific pitch names: key 24, MIDI 60, is middle C, C4.
QString KeyboardSpeech::keyName(int key) const {
    const int note = kLowestMidiNote + key;
    return mTexts.noteNames.value(note % kNotesPerOctave) +
           QString::number(note / kNotesPerOctave - 1);
}

void KeyboardSpeech::setMarks(const Marks& marks) {
    const Marks before = std::exchange(mMarks, marks);
    for (int key :
         {before.sounding, before.coming, before.tonic, marks.sounding, marks.coming, marks.tonic})
        describeKey(key);
    describeKeyboard();
}

// A key can be several at once: the tonic sounding, or one note played twice
// running, sounding while it comes again.
void KeyboardSpeech::describeKey(int key) {
    if (!isKey(key))
        return;
    QStringList said;
    if (key == mMarks.sounding)
        said << mTexts.lit;
    if (key == mMarks.coming)
        said << mTexts.coming;
    if (key == mMarks.tonic)
        said << mTexts.tonic;
    describe(mKeys[key], said.join(u", "));
}

void KeyboardSpeech::describeKeyboard() {
    QStringList said;
    if (isKey(mMarks.sounding))
        said << mTexts.litKeys + keyName(mMarks.sounding);
    if (isKey(mMarks.coming))
        said << mTexts.comingKey + keyName(mMarks.coming);
    describe(mKeyboard, said.join(u"; "));
}
