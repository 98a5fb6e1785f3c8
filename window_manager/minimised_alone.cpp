// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_manager/minimised_alone.h"

#include "window_manager/ewmh_client.h"

#include <QPointer>
#include <QWindow>

namespace kelvarion {
namespace {

bool s_managerAnswers = false;

// Waits for the manager's answer to one conversion asked for by requestor,
// and calls answered() then.
class ManagerAnswer : public ewmh::EventWatch
{
public:
    ManagerAnswer(ewmh::WindowId requestor, QObject *context, std::function<void()> answered)
        : EventWatch(context)
        , m_requestor(requestor)
        , m_answered(std::move(answered))
    {
    }

protected:
    bool handle(const ewmh::Event &event) override
    {
        if (event.kind != ewmh::Event::ManagerAnswered || event.window != m_requestor)
            return false;
        if (!event.deleted)
            ewmh::forgetManagerAnswer(m_requestor);
        finish();
        s_managerAnswers = true;
        // Queued, on the context: the toolkit is still in the middle of its
        // events, and this watch goes before its own queued calls would run.
        QMetaObject::invokeMethod(parent(), m_answered, Qt::QueuedConnection);
        return true;
    }

private:
    ewmh::WindowId m_requestor;
    std::function<void()> m_answered;
};

} // namespace

void learnWhetherManagerAnswers(QWindow *window)
{
    if (s_managerAnswers || !window || !ewmh::available())
        return;
    // The answer is read from the toolkit's events, after this returns.
    if (const ewmh::WindowId id = ewmh::idOf(window); ewmh::askManagerToAnswer(id))
        new ManagerAnswer(id, window, [] {});
}

void unlessOwnerMinimisedToo(QWindow *dialog, QWindow *owner, QObject *context, std::function<void()> bringBack)
{
    if (!ewmh::available() || !dialog || !owner) {
        if (context)
            bringBack();
        return;
    }
    const ewmh::WindowId ownerId = ewmh::idOf(owner);
    QPointer<QObject> alive(context);
    auto decide = [ownerId, alive, bringBack = std::move(bringBack)] {
        if (alive && !ewmh::isMinimised(ownerId))
            bringBack();
    };
    if (s_managerAnswers && context && ewmh::askManagerToAnswer(ewmh::idOf(dialog)))
        new ManagerAnswer(ewmh::idOf(dialog), context, std::move(decide));
    else
        decide();
}

} // namespace kelvarion
