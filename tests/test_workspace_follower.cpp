// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_manager/workspace_follower.h"

#include <QList>
#include <QTest>

using namespace kelvarion::workspaces;

namespace {

// Workspaces as a manager numbers them; -1 where none is told yet.
constexpr qint64 kNone = -1;
constexpr qint64 kAll = 0xFFFFFFFF;

std::optional<std::uint32_t> workspace(qint64 value)
{
    return value < 0 ? std::nullopt : std::optional(std::uint32_t(value));
}

std::vector<std::uint32_t> requests(const QList<qint64> &values)
{
    return std::vector<std::uint32_t>(values.begin(), values.end());
}

} // namespace

// Which of the information window (the dialog) and the table (its owner)
// leads once both notices are read, and where the other is sent.
class TestWorkspaceFollower : public QObject
{
    Q_OBJECT

private slots:
    void decision_data();
    void decision();
    void aGrantForgetsTheRequestsPassedOver();
};

void TestWorkspaceFollower::decision_data()
{
    QTest::addColumn<bool>("joined");
    QTest::addColumn<qint64>("knownDialog");
    QTest::addColumn<qint64>("knownOwner");
    QTest::addColumn<QList<qint64>>("requestedDialog");
    QTest::addColumn<QList<qint64>>("requestedOwner");
    QTest::addColumn<qint64>("nowDialog");
    QTest::addColumn<qint64>("nowOwner");
    QTest::addColumn<quint64>("noticeDialog"); // the number of each window's last notice
    QTest::addColumn<quint64>("noticeOwner");
    QTest::addColumn<int>("follower"); // -1: no move
    QTest::addColumn<qint64>("to");

    const QList<qint64> none;
    const int noMove = -1, dialog = Dialog, owner = Owner;
    // Columns: joined; known, requested, now and notices, each the dialog's then
    // the owner's; the follower and where it goes.
    QTest::newRow("dialog moved: the owner follows")
        << true << 0LL << 0LL << none << none << 1LL << 0LL << 3ULL << 1ULL << owner << 1LL;
    QTest::newRow("owner moved: the dialog follows")
        << true << 0LL << 0LL << none << none << 0LL << 2LL << 1ULL << 4ULL << dialog << 2LL;
    QTest::newRow("both moved, the dialog's notice last")
        << true << 0LL << 0LL << none << none << 1LL << 2LL << 6ULL << 5ULL << owner << 1LL;
    QTest::newRow("both moved, the owner's notice last")
        << true << 0LL << 0LL << none << none << 1LL << 2LL << 5ULL << 6ULL << dialog << 2LL;
    QTest::newRow("dialog moved to all workspaces")
        << true << 1LL << 1LL << none << none << kAll << 1LL << 2ULL << 1ULL << owner << kAll;
    QTest::newRow("owner taken off all workspaces")
        << true << kAll << kAll << none << none << kAll << 0LL << 1ULL << 2ULL << dialog << 0LL;
    // The manager first puts the dialog where the user is, the table left
    // on another workspace: the dialog joins the table, whatever came last.
    QTest::newRow("user away: the dialog joins the owner")
        << false << kNone << 0LL << none << none << 2LL << 0LL << 1ULL << 0ULL << dialog << 0LL;
    QTest::newRow("user away: joins the owner that moved meanwhile")
        << false << kNone << 0LL << none << none << 2LL << 1LL << 3ULL << 2ULL << dialog << 1LL;
    QTest::newRow("joining where the owner is: no move")
        << false << kNone << 0LL << none << none << 0LL << 0LL << 1ULL << 0ULL << noMove << 0LL;
    // The owner sent to 2 after the dialog's move there; the grant's notice
    // comes after the user's next move of the dialog, to 3.
    QTest::newRow("notice read late: a grant after the user's next move")
        << true << 2LL << 1LL << none << QList<qint64>{2} << 3LL << 2LL << 7ULL << 8ULL << owner << 3LL;
    QTest::newRow("a request granted: nothing to follow")
        << true << 2LL << 1LL << none << QList<qint64>{2} << 2LL << 2LL << 3ULL << 4ULL << noMove << 0LL;
    QTest::newRow("a request refused: nothing to follow")
        << true << 2LL << 1LL << none << QList<qint64>{2} << 2LL << 1LL << 3ULL << 4ULL << noMove << 0LL;
    QTest::newRow("an older request passed over, the newer granted")
        << true << 3LL << 1LL << none << QList<qint64>{2, 3} << 3LL << 3LL << 3ULL << 4ULL << noMove << 0LL;
    QTest::newRow("tie: both moved to one workspace")
        << true << 0LL << 0LL << none << none << 1LL << 1LL << 3ULL << 4ULL << noMove << 0LL;
    QTest::newRow("the owner's workspace not told yet")
        << true << 0LL << kNone << none << none << 1LL << kNone << 1ULL << 0ULL << noMove << 0LL;
}

void TestWorkspaceFollower::decision()
{
    QFETCH(bool, joined);
    QFETCH(qint64, knownDialog);
    QFETCH(qint64, knownOwner);
    QFETCH(QList<qint64>, requestedDialog);
    QFETCH(QList<qint64>, requestedOwner);
    QFETCH(qint64, nowDialog);
    QFETCH(qint64, nowOwner);
    QFETCH(quint64, noticeDialog);
    QFETCH(quint64, noticeOwner);
    QFETCH(int, follower);
    QFETCH(qint64, to);

    FollowerMemory memory;
    memory.joined = joined;
    memory.known = {workspace(knownDialog), workspace(knownOwner)};
    memory.requested = {requests(requestedDialog), requests(requestedOwner)};
    const Pair now{workspace(nowDialog), workspace(nowOwner)};

    const FollowerDecision decision = decideFollow(memory, now, {noticeDialog, noticeOwner});

    if (follower < 0) {
        QVERIFY2(!decision.move,
                 qPrintable(QStringLiteral("moved window %1 to %2")
                                .arg(decision.move ? int(decision.move->window) : 0)
                                .arg(decision.move ? decision.move->to : 0)));
    } else {
        QVERIFY(decision.move);
        QCOMPARE(int(decision.move->window), follower);
        QCOMPARE(qint64(decision.move->to), to);
        // Remembered as asked for, so that its grant is not taken for the user's.
        QVERIFY(!decision.memory.requested[decision.move->window].empty());
        QCOMPARE(qint64(decision.memory.requested[decision.move->window].back()), to);
    }
    // The next decision starts from what this one saw, and knows the dialog joined.
    QCOMPARE(decision.memory.known, now);
    QCOMPARE(decision.memory.joined, joined || nowDialog >= 0);
}

// Two decisions in a row: the manager passed over the request for 2 and
// granted the later one for 3; the user's own move of the owner to 2 after
// that is the user's, and the dialog follows it.
void TestWorkspaceFollower::aGrantForgetsTheRequestsPassedOver()
{
    FollowerMemory memory;
    memory.joined = true;
    memory.known = {3, 1};
    memory.requested[Owner] = {2, 3};
    const FollowerDecision granted = decideFollow(memory, {3, 3}, {5, 6});
    QVERIFY(!granted.move);

    const FollowerDecision moved = decideFollow(granted.memory, {3, 2}, {5, 7});
    QVERIFY(moved.move);
    QCOMPARE(moved.move, (Move{Dialog, 2}));
}

QTEST_APPLESS_MAIN(TestWorkspaceFollower)
#include "test_workspace_follower.moc"
