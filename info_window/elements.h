#pragma once

#include <QtGlobal>

class QWidget;

namespace kelvarion {

// Opens the information window for element Number over owner and disables
// owner until the window's Close. Returns as soon as the window is shown.
void Elements(QWidget *owner, qint16 Number);

} // namespace kelvarion
