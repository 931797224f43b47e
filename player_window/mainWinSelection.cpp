#include "mainWin.h"

#include "Canvas.h"
#include "ControlTimer.h"
#include "EndOfMelody.h"
#include "PopupMenu.h"
#include "RagaDescription.h"
#include "Selection.h"
#include "ShownText.h"
#include "SongText.h"
#include "SongTitle.h"
#include "tidbits.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int kPromptRow = 0;
constexpr int kAllRow = 1;
constexpr int kSeparatorRow = 2;
constexpr int kFirstLineRow = 3;

constexpr qint32 kSelectionTempo = 120;

// Notes how the row of a catalogue list was chosen in its open popup: a
// contextual click, or a click, Return or Enter with Control held, asks for
// series play. The popup takes its row on the shortcut check that comes to
// its row view ahead of Return or Enter itself, so the key is read there.
class ChoiceWatcher : public QObject {
  public:
    ChoiceWatcher(QAbstractItemView* view, mainWin::ChoiceGesture& gesture)
        : QObject(view), mGesture(gesture) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            mGesture.contextual = release->button() == Qt::RightButton;
            mGesture.control = mainWin::controlHeld(release->modifiers());
        } else if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                mGesture = {mainWin::controlHeld(key->modifiers()), false};
        }
        return false;
    }

  private:
    mainWin::ChoiceGesture& mGesture;
};

} // namespace

// The gesture that chose a row counts for the handler calls it sets off, and
// for no later change.
class mainWin::SelectionScope {
  public:
    explicit SelectionScope(mainWin& window) : mWindow(window) { ++mWindow.mSelectionDepth; }
    ~SelectionScope() {
        if (--mWindow.mSelectionDepth == 0)
            mWindow.mGesture = {};
    }
    SelectionScope(const SelectionScope&) = delete;
    SelectionScope& operator=(const SelectionScope&) = delete;

  private:
    mainWin& mWindow;
};

// On a Mac the Control key comes as Meta; Control-click is its contextual click.
bool mainWin::controlHeld(Qt::KeyboardModifiers held) {
    return held.testFlag(Qt::ControlModifier) || held.testFlag(Qt::MetaModifier);
}

// A catalogue list's row starts a play, so only a choice in its popup counts.
void mainWin::watchChoices() {
    for (PopupMenu* list : mControls.catalogueLists()) {
        list->setWheelTurnsRows(false);
        list->watchPopupView(
            [this](QAbstractItemView* view) { new ChoiceWatcher(view, mGesture); });
    }
}

// The psalm-tune lines as the psalm-tune list holds them.
catalogue::PsalmTunes mainWin::psalmTunes() const {
    QStringList lines;
    for (int row = kFirstLineRow; row < mControls.PopTunes->rowCount(); ++row)
        lines.append(mControls.PopTunes->rowTag(row));
    return catalogue::PsalmTunes(lines);
}

void mainWin::setLabel(const QString& line, const QString& rhythm) {
    const int songRow = mControls.PopHymn->selectedRow();
    const QString songCaption =
        songRow > kPromptRow ? mControls.PopHymn->caption(songRow) : QString();
    const catalogue::RagaDescription description =
        catalogue::setLabel(line, rhythm, songCaption, tidbits::gItalian);
    mControls.ragaCaptions->setText(shownText(description.captions));
    mControls.ragaDescription->setText(shownText(description.text));
    mSession.setScale(description.scale);
}

// The steps every list's change handler begins with; false when the list's
// row plays nothing (the prompt).
bool mainWin::selectionBegins(PopupMenu* list, int seriesIndex, bool setsTempo) {
    mControls.statusLine->clear();
    mControls.ragaCaptions->clear();
    mControls.ragaDescription->clear();
    mControls.Canvas5->setPicture({});
    mControls.scaleBtn->setEnabled(false);
    mSession.setScale({});
    const int row = list->selectedRow();
    if (row <= kPromptRow || list->isSeparator(row))
        return false;
    for (PopupMenu* other : mControls.catalogueLists())
        if (other != list)
            other->setSelectedRow(kPromptRow);
    mSession.forgetRefrain();
    if (setsTempo)
        mSession.player().tempo = kSelectionTempo;
    startSeriesIfAsked(list, seriesIndex);
    return true;
}

void mainWin::startSeriesIfAsked(PopupMenu* list, int seriesIndex) {
    const int row = list->selectedRow();
    const bool gesture = mGesture.control || mGesture.contextual;
    if (row != kAllRow && !(row > kSeparatorRow && gesture))
        return;
    mSession.startSeries(seriesIndex, seriesIndex == kSongSeries ? 4 : 3);
    if (row == kAllRow)
        list->setSelectedRow(kFirstLineRow);
}

void mainWin::playSelection(const QString& content, const QString& refrainNotes,
                            const QString& ragaLine, const QString& rhythm) {
    setLabel(ragaLine, rhythm);
    mSession.playSelection(content, refrainNotes);
}

void mainWin::PopTunes_Change() {
    const SelectionScope scope(*this);
    if (!selectionBegins(mControls.PopTunes, kTuneSeries, true))
        return;
    const catalogue::Selection chosen = catalogue::psalmTuneSelection(
        mControls.PopTunes->rowTag(mControls.PopTunes->selectedRow()));
    playSelection(chosen.theContent, chosen.coda, chosen.ragaLine, chosen.rhythm);
}

void mainWin::PopRefrain_Change() {
    const SelectionScope scope(*this);
    if (!selectionBegins(mControls.PopRefrain, kRefrainSeries, false))
        return;
    const int row = mControls.PopRefrain->selectedRow();
    const catalogue::Selection chosen = catalogue::refrainSelection(
        mControls.PopRefrain->rowTag(row), mControls.PopRefrain->caption(row),
        mControls.codaBtn->isChecked(), mSession.repeatRow(), psalmTunes());
    playSelection(chosen.theContent, chosen.coda, chosen.ragaLine, chosen.rhythm);
}

void mainWin::PopCant_Change() {
    const SelectionScope scope(*this);
    if (!selectionBegins(mControls.PopCant, kCanticleSeries, false))
        return;
    const catalogue::Selection chosen = catalogue::canticleSelection(
        mControls.PopCant->rowTag(mControls.PopCant->selectedRow()), mControls.codaBtn->isChecked(),
        mSession.repeatRow(), psalmTunes());
    playSelection(chosen.theContent, chosen.coda, chosen.ragaLine, chosen.rhythm);
}

void mainWin::PopHymn_Change() {
    const SelectionScope scope(*this);
    if (!selectionBegins(mControls.PopHymn, kSongSeries, true))
        return;
    const int row = mControls.PopHymn->selectedRow();
    const catalogue::SongSelection chosen = catalogue::songSelection(
        mControls.PopHymn->rowTag(row), mSession.repeatRow(), psalmTunes());
    playSelection(chosen.theContent, QString(), chosen.ragaLine, chosen.rhythm);
    if (mControls.titleBtn->isChecked()) {
        mControls.Canvas5->setPicture(
            songTitlePicture(mShell.resourcesFolder(),
                             catalogue::titlePictureName(row, mControls.PopHymn->caption(row))));
    } else {
        mSession.setLabelTextColor(kRefrainCaptionColor);
        mControls.titleLine->setText(chosen.latinTitle);
    }
}

void mainWin::titleBtn_Action() {
    mPreferences.titleBtn_Action();
}
