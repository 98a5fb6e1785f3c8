// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement/placement_policy.h"

#include "window_manager/ewmh_client.h"

#include <QHash>
#include <QPointer>
#include <QWindow>

#include <memory>
#include <optional>
#include <unordered_map>

namespace kelvarion {
namespace {

QMarginsF logical(const QMargins &native, const QWindow *window)
{
    const qreal ratio = window->devicePixelRatio();
    return QMarginsF(native.left() / ratio, native.top() / ratio, native.right() / ratio, native.bottom() / ratio);
}

// A manager that offers the request answers at once; this bounds the wait
// for one that offers it and then does not answer.
constexpr int kAnswerTimeoutMs = 1000;

// What is known of each kind of window's frame, in the X server's pixels:
// nothing yet (absent), asked and not told (nullopt), or the extents.
QHash<int, std::optional<QMargins>> &knownFrames()
{
    static QHash<int, std::optional<QMargins>> frames;
    return frames;
}

int kindOf(const QWindow *window)
{
    return int(window->flags());
}

// Questions asked before they were needed, by kind, not yet answered.
std::unordered_map<int, std::unique_ptr<ewmh::FrameExtentsQuestion>> &earlyQuestions()
{
    static std::unordered_map<int, std::unique_ptr<ewmh::FrameExtentsQuestion>> questions;
    return questions;
}

// Watches the toolkit's events until window is mapped and the manager has
// set its frame extents; places it again if they differ from those it was
// placed with, keeps them for the next window of its kind, and ends.
class FrameWatch : public ewmh::EventWatch
{
public:
    FrameWatch(QWindow *window, QObject *context, const QMarginsF &placedWith,
               std::function<void(const QMarginsF &)> place)
        : EventWatch(context)
        , m_window(window)
        , m_id(ewmh::idOf(window))
        , m_kind(kindOf(window))
        , m_placedWith(placedWith)
        , m_place(std::move(place))
    {
    }

protected:
    bool handle(const ewmh::Event &event) override
    {
        if (!m_window) {
            finish();
            return false;
        }
        if (event.window != m_id)
            return false;
        if (event.kind == ewmh::Event::Mapped) {
            m_mapped = true;
            settle();
        } else if (event.kind == ewmh::Event::PropertyChanged && m_mapped && event.property == ewmh::Event::FrameExtents
                   && !event.deleted) {
            settle();
        }
        return false;
    }

private:
    void settle()
    {
        const auto extents = ewmh::frameExtents(m_id);
        if (!extents) {
            // Told later, unless no manager runs that could tell.
            if (!ewmh::managerRuns(m_id))
                finish();
            return;
        }
        // awesome tells no frame first, and the frame its title bar makes a
        // moment later: no frame told is not yet the frame.
        if (extents->isNull())
            return;
        knownFrames().insert(m_kind, *extents);
        const QMarginsF frame = logical(*extents, m_window);
        if (frame != m_placedWith)
            m_place(frame);
        finish();
    }

    QPointer<QWindow> m_window;
    ewmh::WindowId m_id;
    int m_kind;
    QMarginsF m_placedWith;
    std::function<void(const QMarginsF &)> m_place;
    bool m_mapped = false;
};

} // namespace

QMarginsF frameExtentsBeforeMapping(QWindow *window)
{
    if (!window || !ewmh::available())
        return {};
    auto &frames = knownFrames();
    const int kind = kindOf(window);
    auto known = frames.constFind(kind);
    if (known == frames.constEnd()) {
        auto &questions = earlyQuestions();
        const auto early = questions.find(kind);
        if (early != questions.end()) {
            const std::unique_ptr<ewmh::FrameExtentsQuestion> question = std::move(early->second);
            questions.erase(early);
            known = frames.insert(kind, question->answer(kAnswerTimeoutMs));
        } else {
            known = frames.insert(kind, ewmh::requestFrameExtents(ewmh::idOf(window), kAnswerTimeoutMs));
        }
    }
    return known->has_value() ? logical(**known, window) : QMarginsF();
}

void askFrameExtentsEarly(QWindow *window)
{
    if (!window || !ewmh::available() || knownFrames().contains(kindOf(window)))
        return;
    auto &question = earlyQuestions()[kindOf(window)];
    if (!question)
        question = std::make_unique<ewmh::FrameExtentsQuestion>(ewmh::idOf(window));
}

void prepareFrameQuestion()
{
    ewmh::prepareFrameQuestion();
}

void placeWithFrame(QWindow *window, QObject *context, std::function<void(const QMarginsF &frame)> place)
{
    const QMarginsF frame = frameExtentsBeforeMapping(window);
    place(frame);
    if (window && ewmh::available())
        new FrameWatch(window, context, frame, std::move(place));
}

} // namespace kelvarion
