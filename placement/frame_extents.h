#pragma once

#include <QMarginsF>

#include <functional>

class QObject;
class QWindow;

namespace kelvarion {

// The frame that the window manager will put around window, in the window's
// logical pixels, asked for before the window is first mapped so that it can
// be placed frame and all without a visible jump. The window must have its
// native window, with the flags it will be shown with. Empty where no manager
// can tell (no X11, no manager, or one that does not offer the request); the
// wait for an answer is bounded.
QMarginsF frameExtentsBeforeMapping(QWindow *window);

// Places window with place(frame): at once, with the frame told before
// mapping, and once more when the manager then gives it another frame (kwin
// tells none before mapping; metacity and mutter tell none for a title bar
// without buttons). context ends the watch when it is destroyed.
void placeWithFrame(QWindow *window, QObject *context, std::function<void(const QMarginsF &frame)> place);

} // namespace kelvarion
