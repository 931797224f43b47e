/*
 * Tracks whether Escape is held and answers for the cancel key.
 */
#include "EscKeyFilter.h"

EscKeyFilter::EscKeyFilter(QObject* parent) : HeldKeyFilter(Qt::Key_Escape, parent) {}
