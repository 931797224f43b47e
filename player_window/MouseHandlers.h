#pragma once

#include <QObject>

#include <functional>

class QMouseEvent;
class QWidget;

// Gives a control the mouse events of the window's handlers: a mouse-down
// handler that answers true takes the click, so the control does not react
// to it and the drag and mouse-up of that click come to the handlers.
// A disabled control gets none.
class MouseHandlers : public QObject {
    Q_OBJECT

  public:
    using Down = std::function<bool(const QMouseEvent& press)>;
    using Move = std::function<void(const QMouseEvent& move)>;
    using Crossing = std::function<void()>;

    // Installs itself on control and lives as long as it.
    explicit MouseHandlers(QWidget* control);

    Down down;
    Move drag;
    Move up;
    Crossing enter;
    Crossing exit;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* mControl;
    bool mClickTaken = false;
};
