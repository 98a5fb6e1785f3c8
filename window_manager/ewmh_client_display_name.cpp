// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Apart from the rest: Xlib's header defines names (None, Bool, Status) that
// would clash with the toolkit's.
#include "window_manager/ewmh_client.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace kelvarion::ewmh {

QByteArray displayName()
{
    if (!available())
        return {};
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    // The name the toolkit opened, from -display or DISPLAY; read from the
    // structure, so that the program need not link Xlib itself.
    return display ? QByteArray(DisplayString(display)) : QByteArray();
}

} // namespace kelvarion::ewmh
