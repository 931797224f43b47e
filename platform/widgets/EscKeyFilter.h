#pragma once

#include "HeldKeyFilter.h"
#include "Waiting.h"

// Whether Esc is held, the user's cancel key.
class EscKeyFilter : public HeldKeyFilter, public CancelKey {
    Q_OBJECT

  public:
    explicit EscKeyFilter(QObject* parent = nullptr);

    bool isPressed() override { return isHeld(); }
};
