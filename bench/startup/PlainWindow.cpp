// A plain Qt Widgets window to time the program's start against: the main
// window's frame, menus and kinds and numbers of controls, built by Qt alone
// (no catalogue, pictures, sound or settings). tools/measure_start.sh runs it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

namespace {

QComboBox* list(QWidget* parent, const QRect& place, int rows) {
    auto* box = new QComboBox(parent);
    for (int row = 0; row < rows; ++row)
        box->addItem(QStringLiteral("Row %1").arg(row));
    box->setGeometry(place);
    return box;
}

template <typename T> T* placed(T* widget, const QRect& place) {
    widget->setGeometry(place);
    return widget;
}

QLabel* label(QWidget* parent, const QRect& place, const QString& text) {
    return placed(new QLabel(text, parent), place);
}

QLabel* picture(QWidget* parent, const QRect& place) {
    QPixmap pixmap(place.size());
    pixmap.fill(Qt::darkGray);
    auto* canvas = label(parent, place, QString());
    canvas->setPixmap(pixmap);
    return canvas;
}

QSlider* slider(QWidget* parent, const QRect& place) {
    return placed(new QSlider(Qt::Horizontal, parent), place);
}

QCheckBox* checkBox(QWidget* parent, const QRect& place, const QString& text) {
    return placed(new QCheckBox(text, parent), place);
}

QFrame* line(QWidget* parent, const QRect& place, QFrame::Shape shape) {
    auto* frame = placed(new QFrame(parent), place);
    frame->setFrameShape(shape);
    return frame;
}

bool isWhiteKey(int key) {
    const int inOctave = key % 12;
    return inOctave != 1 && inOctave != 3 && inOctave != 6 && inOctave != 8 && inOctave != 10;
}

// 61 keys: the white ones side by side, then the black ones over them.
void keys(QWidget* parent) {
    for (bool white : {true, false}) {
        int left = 46;
        for (int key = 0; key < 61; ++key) {
            if (isWhiteKey(key)) {
                if (white)
                    placed(new QFrame(parent), QRect(left, 47, 17, 68))->setFrameShape(QFrame::Box);
                left += 16;
            } else if (!white) {
                auto* rec = placed(new QFrame(parent), QRect(left - 6, 47, 13, 44));
                rec->setFrameShape(QFrame::Box);
                rec->setAutoFillBackground(true);
                rec->setPalette(QPalette(Qt::black));
            }
        }
    }
}

void menus(QMenuBar* bar) {
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Close"), QKeySequence(QStringLiteral("Ctrl+W")));
    file->addSeparator();
    file->addAction(QStringLiteral("Save as audio"), QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    file->addAction(QStringLiteral("Add to the music library"));
    file->addSeparator();
    file->addAction(QStringLiteral("Quit"), QKeySequence(QStringLiteral("Ctrl+Q")));
    QMenu* window = bar->addMenu(QStringLiteral("Window"));
    window->addAction(QStringLiteral("Minimize"), QKeySequence(QStringLiteral("Ctrl+M")));
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"), QKeySequence(QStringLiteral("Ctrl+?")));
    help->addAction(QStringLiteral("About"));
    help->addAction(QStringLiteral("Donate"));
    help->addAction(QStringLiteral("Check for updates"));
    help->addSeparator();
}

void controls(QWidget* content) {
    slider(content, {42, 23, 120, 16});
    slider(content, {42, 49, 120, 16});
    list(content, {250, 17, 140, 20}, 33);
    list(content, {497, 17, 190, 20}, 57);
    list(content, {250, 43, 140, 20}, 21);
    list(content, {497, 43, 190, 20}, 162);
    list(content, {497, 69, 190, 20}, 28);
    list(content, {497, 95, 190, 20}, 40);
    list(content, {110, 95, 61, 20}, 3);
    checkBox(content, {249, 70, 170, 20}, QStringLiteral("Refrain at the end"));
    checkBox(content, {249, 96, 170, 20}, QStringLiteral("Titles"));
    auto* description =
        placed(new QGroupBox(QStringLiteral("Description"), content), QRect(19, 137, 668, 77));
    auto* text = label(description, {88, 19, 522, 55}, QStringLiteral("A description"));
    text->setWordWrap(true);
    label(description, {7, 19, 76, 55}, QStringLiteral("Raga:\nScale:"));
    picture(description, {648, 20, 14, 14});
    placed(new QPushButton(QStringLiteral("Play the scale"), description), QRect(571, 48, 90, 17));
    auto* keyboard =
        placed(new QGroupBox(QStringLiteral("Keyboard"), content), QRect(19, 221, 668, 124));
    checkBox(keyboard, {44, 21, 180, 20}, QStringLiteral("Show the notes"));
    keys(keyboard);
    line(content, {-1, 0, 710, 1}, QFrame::HLine)->hide();
    line(content, {98, 68, 6, 7}, QFrame::VLine);
    label(content, {153, 344, 400, 20}, QStringLiteral("Esc stops"));
    label(content, {51, 71, 100, 16}, QStringLiteral("Tempo"));
    label(content, {203, 119, 300, 28}, QStringLiteral("Title"));
    label(content, {435, 95, 58, 20}, QStringLiteral("Hymns"));
    label(content, {188, 43, 58, 20}, QStringLiteral("Repeat"));
    label(content, {405, 17, 88, 20}, QStringLiteral("Tunes"));
    label(content, {405, 43, 88, 20}, QStringLiteral("Refrains"));
    label(content, {22, 95, 90, 20}, QStringLiteral("Start"));
    picture(content, {26, 23, 13, 13});
    picture(content, {24, 44, 13, 19});
    picture(content, {220, 19, 28, 18});
    picture(content, {-1, 0, 709, 3})->setEnabled(false);
    picture(content, {228, 120, 250, 30});
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Cantivel"));
    menus(window.menuBar());
    auto* content = new QWidget(&window);
    content->setFixedSize(707, 362);
    window.setCentralWidget(content);
    controls(content);
    window.adjustSize();
    QRect frame(QPoint(), window.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame.moveCenter(screen->availableGeometry().center());
    window.setGeometry(frame);
    window.show();
    return app.exec();
}
