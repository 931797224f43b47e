#include "mainWin.h"

#include "WindowTexts.h"

#include "Canvas.h"
#include "CatalogueTexts.h"
#include "ControlLook.h"
#include "ControlTimer.h"
#include "FilledRectangle.h"
#include "KeyboardMarks.h"
#include "MouseHandlers.h"
#include "PopupMenu.h"
#include "ShownText.h"
#include "Text.h"
#include "tidbits.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

namespace {

const char* const kIndexProperty = "controlIndex";

constexpr quint32 kDescriptionBlue = 0x0617FF;
constexpr quint32 kTitleGreen = 0x00C528;

enum class Lines { One, Several };

void setUpLabel(QLabel* label, const QString& text, Qt::Alignment align, Lines lines,
                bool bold = false) {
    useFont(label, smallSystemFont(bold));
    label->setAlignment(align | (lines == Lines::One ? Qt::AlignVCenter : Qt::AlignTop));
    label->setWordWrap(lines == Lines::Several);
    label->setText(shownText(text));
}

void setUpSlider(QSlider* slider, int minimum, int maximum) {
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    slider->setTracking(true);
}

void setUpTimer(ControlTimer* timer, int period, bool once) {
    timer->setInterval(period);
    timer->setSingleShot(once);
}

template <typename T> T* as(QObject* control) {
    return qobject_cast<T*>(control);
}

} // namespace

void mainWin::CreateControls() {
    for (const ControlRow& row : mainWinControls()) {
        if (QObject* control = createControl(row)) {
            mByName.push_back({control, QString::fromLatin1(row.name), row.index});
            row.keep(mControls, control, row.index);
        }
    }

    configureControls();
    nameControls();
    bindHandlers();
    setFocusOrder();
}

// One control of the row's kind under its name, placed in its parent; the
// note player is a member of the window and is not made here.
QObject* mainWin::createControl(const ControlRow& row) {
    QWidget* parent = *row.parent ? as<QWidget>(findControl(row.parent)) : mContent;
    QObject* control = nullptr;
    switch (row.kind) {
    case ControlKind::Slider:
        control = new QSlider(Qt::Horizontal, parent);
        break;
    case ControlKind::PopupList:
        control = new PopupMenu(parent);
        break;
    case ControlKind::CheckBox:
        control = new QCheckBox(parent);
        break;
    case ControlKind::PushButton:
        control = new QPushButton(parent);
        break;
    case ControlKind::StaticText:
        control = new QLabel(parent);
        break;
    case ControlKind::GroupBox:
        control = new QGroupBox(parent);
        break;
    case ControlKind::Separator:
        control = new QFrame(parent);
        break;
    case ControlKind::Canvas:
        control = new Canvas(parent);
        break;
    case ControlKind::Rectangle:
        control = new FilledRectangle(parent);
        break;
    case ControlKind::Timer:
        control = new ControlTimer(this);
        break;
    case ControlKind::NotePlayer:
        return nullptr;
    }
    control->setObjectName(QString::fromLatin1(row.name));
    if (row.index >= 0)
        control->setProperty(kIndexProperty, row.index);
    if (auto* widget = as<QWidget>(control)) {
        // Places are given in the content area's coordinates, also inside a group box.
        const QPoint origin = parent == mContent ? QPoint() : parent->geometry().topLeft();
        widget->setGeometry(row.place.translated(-origin));
    }
    return control;
}

void mainWin::configureControls() {
    setUpSlider(mControls.VolSlider, 10, 127);
    useFont(mControls.instrumPop, systemFont());
    useFont(mControls.PopTunes, systemFont());
    mControls.PopTunes->setToolTip(WindowTexts::kPartAll());
    setUpSlider(mControls.TempoSlider, -50, 50);
    mControls.TempoSlider->setToolTip(WindowTexts::kResetSlider());
    useFont(mControls.PopLoop, systemFont());
    useFont(mControls.PopRefrain, systemFont());
    mControls.PopRefrain->setToolTip(WindowTexts::kPartAll());
    useFont(mControls.codaBtn, smallSystemFont());
    mControls.codaBtn->setText(tidbits::kRefrTune());
    mControls.codaBtn->setToolTip(tidbits::kRefrTag());
    useFont(mControls.PopCant, systemFont());
    mControls.PopCant->setToolTip(WindowTexts::kPartAll());
    useFont(mControls.GroupBox1, smallSystemFont(true));
    mControls.GroupBox1->setTitle(tidbits::kDescr());
    setUpLabel(mControls.ragaDescription, QStringLiteral("bbbb"), Qt::AlignLeft, Lines::Several);
    setTextColor(mControls.ragaDescription, kDescriptionBlue);
    setUpLabel(mControls.ragaCaptions, catalogue::texts::kRagaLabels(), Qt::AlignRight,
               Lines::Several);
    setTextColor(mControls.ragaCaptions, kDescriptionBlue);
    mHelpButton.attach(mControls.helpBtn);
    useFont(mControls.scaleBtn, smallSystemFont());
    mControls.scaleBtn->setText(WindowTexts::kPlayScale());
    mControls.scaleBtn->setEnabled(false);
    mSession.player().setInstrument(1);
    mControls.Separator1->setFrameShape(QFrame::HLine);
    mControls.Separator1->setVisible(false);
    setUpLabel(mControls.statusLine, tidbits::kEscStop(), Qt::AlignHCenter, Lines::One);
    setUpLabel(mControls.tempoCaption, tidbits::kDefTempo(), Qt::AlignHCenter, Lines::One);
    mControls.Separator2->setFrameShape(QFrame::VLine);
    mControls.Canvas1->setPicture(mShell.picture(WindowShell::Picture::speakerOn));
    mControls.Canvas2->setPicture(mShell.picture(WindowShell::Picture::metro));
    mControls.Canvas3->setPicture(mShell.picture(WindowShell::Picture::keybrd));
    setUpLabel(mControls.titleLine, QStringLiteral("Tono salmodico"), Qt::AlignHCenter, Lines::One);
    QFont titleFont(QStringLiteral("Apple Chancery"));
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    useFont(mControls.titleLine, titleFont);
    setTextColor(mControls.titleLine, kTitleGreen);
    mControls.Canvas4->setEnabled(false);
    setUpTimer(mControls.Timer1, 100, true);
    setUpTimer(mControls.TimerPlay, 1, false);
    setUpTimer(mControls.TimerSeries, 2000, true);
    setUpTimer(mControls.TimerDelay, 2000, true);
    useFont(mControls.GroupBox2, smallSystemFont(true));
    mControls.GroupBox2->setTitle(tidbits::kKeyB());
    for (int key = 0; key < keyboard::kKeyCount; ++key) {
        mControls.Rec[key]->setBorderColor(keyboard::kBlackKey);
        mControls.Rec[key]->setFillColor(keyboardLayout::isWhiteKey(key) ? keyboard::kWhiteKey
                                                                         : keyboard::kBlackKey);
    }
    useFont(mControls.showNotesBox, smallSystemFont());
    mControls.showNotesBox->setText(tidbits::kShowNotes());
    mControls.showNotesBox->setToolTip(tidbits::kNotesTag());
    useFont(mControls.PopHymn, systemFont());
    mControls.PopHymn->setToolTip(WindowTexts::kPartAll());
    useFont(mControls.titleBtn, smallSystemFont());
    mControls.titleBtn->setText(WindowTexts::kTitleHymn());
    mControls.titleBtn->setToolTip(WindowTexts::kTitleHymnTag());
    setUpLabel(mControls.songsCaption, WindowTexts::kHymns(), Qt::AlignRight, Lines::One, true);
    setUpLabel(mControls.repeatCaption, tidbits::kRepeat(), Qt::AlignRight, Lines::One, true);
    setUpLabel(mControls.tunesCaption, tidbits::kPsTunes(), Qt::AlignRight, Lines::One, true);
    setUpLabel(mControls.refrainsCaption, tidbits::kRefr(), Qt::AlignRight, Lines::One, true);
    setUpLabel(mControls.tonicCaption, tidbits::kStartScale(), Qt::AlignLeft, Lines::One);
    useFont(mControls.startBtn, systemFont());
}

void mainWin::bindHandlers() {
    connect(mControls.VolSlider, &QSlider::valueChanged, this, &mainWin::VolSlider_ValueChanged);
    connect(mControls.instrumPop, &PopupMenu::changed, this, &mainWin::instrumPop_Change);
    connect(mControls.PopTunes, &PopupMenu::changed, this, &mainWin::PopTunes_Change);
    connect(mControls.PopRefrain, &PopupMenu::changed, this, &mainWin::PopRefrain_Change);
    connect(mControls.PopCant, &PopupMenu::changed, this, &mainWin::PopCant_Change);
    connect(mControls.PopHymn, &PopupMenu::changed, this, &mainWin::PopHymn_Change);
    watchChoices();
    watchScaleButton();
    connect(mControls.titleBtn, &QCheckBox::toggled, this, &mainWin::titleBtn_Action);
    auto* tempoMouse = new MouseHandlers(mControls.TempoSlider);
    tempoMouse->down = [this](const QMouseEvent& press) {
        return TempoSlider_MouseDown(press.modifiers());
    };
    tempoMouse->up = [this](const QMouseEvent&) { TempoSlider_MouseUp(); };
    connect(mControls.codaBtn, &QCheckBox::toggled, this, &mainWin::codaBtn_Action);
    auto* shield = new MouseHandlers(mControls.Canvas4);
    shield->down = [this](const QMouseEvent&) { return Canvas4_MouseDown(); };
    mSession.bindTimer(mControls.Timer1, [this] { Timer1_Action(); });
    mSession.bindTimer(mControls.TimerPlay, [this] { TimerPlay_Action(); });
    mSession.bindTimer(mControls.TimerSeries, [this] { TimerSeries_Action(); });
    mSession.bindTimer(mControls.TimerDelay, [this] { TimerDelay_Action(); });
    connect(mControls.showNotesBox, &QCheckBox::toggled, this, &mainWin::showNotesBox_Action);
    connect(mControls.startBtn, &PopupMenu::changed, this, &mainWin::startBtn_Change);
    bindHelpBtn();
}

void mainWin::setFocusOrder() {
    const QList<QWidget*> order{mControls.VolSlider,  mControls.TempoSlider, mControls.startBtn,
                                mControls.instrumPop, mControls.PopLoop,     mControls.codaBtn,
                                mControls.titleBtn,   mControls.PopTunes,    mControls.PopRefrain,
                                mControls.PopCant,    mControls.PopHymn,     mControls.helpBtn,
                                mControls.scaleBtn,   mControls.showNotesBox};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QObject* mainWin::findControl(const QString& name, int index) const {
    for (const Control& control : mByName)
        if (control.index == index && text::equal(control.name, name))
            return control.object;
    return nullptr;
}

void mainWin::openControls() {
    using Open = void (mainWin::*)();
    static const QHash<QString, Open> opens{
        {QStringLiteral("instrumPop"), &mainWin::instrumPop_Open},
        {QStringLiteral("PopTunes"), &mainWin::PopTunes_Open},
        {QStringLiteral("PopLoop"), &mainWin::PopLoop_Open},
        {QStringLiteral("PopRefrain"), &mainWin::PopRefrain_Open},
        {QStringLiteral("codaBtn"), &mainWin::codaBtn_Open},
        {QStringLiteral("PopCant"), &mainWin::PopCant_Open},
        {QStringLiteral("Canvas3"), &mainWin::Canvas3_Open},
        {QStringLiteral("Canvas4"), &mainWin::Canvas4_Open},
        {QStringLiteral("PopHymn"), &mainWin::PopHymn_Open},
        {QStringLiteral("titleBtn"), &mainWin::titleBtn_Open},
        {QStringLiteral("startBtn"), &mainWin::startBtn_Open},
    };
    for (const ControlRow& row : mainWinControls()) {
        const QString name = QString::fromLatin1(row.name);
        if (text::equal(name, QStringLiteral("label")))
            label_Open(row.index);
        else if (const Open open = opens.value(name))
            (this->*open)();
    }
    Event_Open();
}

// The keyboard picture moves left with the instrument list in Italian.
void mainWin::Canvas3_Open() {
    if (tidbits::gItalian)
        mControls.Canvas3->move(mControls.Canvas3->x() - 3, mControls.Canvas3->y());
}

// Until the window is locked the shield is a disabled strip along the top.
void mainWin::Canvas4_Open() {
    mControls.Canvas4->resize(mControls.Canvas4->width(), 3);
}

bool mainWin::Canvas4_MouseDown() {
    return true;
}
