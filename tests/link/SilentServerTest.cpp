// Waiting on a server that does not answer: each operation may spend twenty failed tries,
// then its exchanges fail at once with the last failure's code, without sending or sleeping;
// the close spends only what the operation before it and the silence have left, its give-back
// a few tries more; a failed exchange leaves nothing in the block that a server could carry
// out later.
#include <cstdint>
#include <vector>

#include "LinkFixture.h"
#include "tests/ui/TableRows.h"

using namespace hf;
using hf::testing::Row;

namespace {

struct SilenceRow : Row {
    std::uint32_t lastError;  // what GetLastError gives after the failed sends
    bool sendsWait;           // a hung window (2000 ms a try) or a gone one (fails at once)
    std::uint32_t code;
    std::int64_t tryMs;       // one failed try with its pause
};

const SilenceRow SilenceRows[] = {
    {{"hung timed out with no error"}, 0, true, LinkTimedOut, 2100},
    {{"hung timed out with ERROR_TIMEOUT"}, 1460, true, LinkTimedOut, 2100},
    {{"window gone"}, 1400, false, LinkSendFailed, 100},
};

class SilentServerTest : public LinkTest, public ::testing::WithParamInterface<SilenceRow> {
protected:
    void silence() {
        port.faults.hung = true;
        port.faults.failedSendWaits = GetParam().sendsWait;
        port.faults.lastErrorAfterFailedSend = GetParam().lastError;
    }
    void answer() { port.faults = {}; }
    // One read of the server version through one exchange; its code and the time it took.
    struct Outcome {
        bool ok;
        std::uint32_t code;
        std::int64_t ms;
        int sends;
        std::size_t sleeps;
        std::uint32_t value;
    };
    Outcome exchange() {
        const std::int64_t start = clock.nowMs();
        const int sends = port.sendCount();
        const std::size_t sleeps = port.sleeps().size();
        std::uint32_t value = 0xDEADBEEF;
        std::uint32_t code = 99;
        EXPECT_TRUE(LinkRead(0x3304, 4, &value, code));
        const bool ok = LinkProcess(code);
        EXPECT_EQ(Link().NextRequest, Link().ViewBase);  // emptied whatever came of it
        // Nothing a server taking the message up later could carry out.
        EXPECT_EQ(u32At(0), 0u);
        return {ok, code, clock.nowMs() - start, port.sendCount() - sends,
                port.sleeps().size() - sleeps, value};
    }
    void expectAtOnce(const Outcome& o) {
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.code, GetParam().code);
        EXPECT_EQ(o.ms, 0);
        EXPECT_EQ(o.sends, 0);
        EXPECT_EQ(o.sleeps, 0u);
        EXPECT_EQ(o.value, 0xDEADBEEFu);
    }
    void expectTries(const Outcome& o, int tries) {
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.code, GetParam().code);
        EXPECT_EQ(o.ms, tries * GetParam().tryMs);
        EXPECT_EQ(o.sends, tries);
    }
};

TEST_P(SilentServerTest, AnOperationSpendsTwentyTriesThenFailsAtOnceAndTheNextTriesAgain) {
    open();
    LinkBeginOperation();
    EXPECT_TRUE(exchange().ok);

    silence();
    expectTries(exchange(), 10);
    EXPECT_FALSE(LinkWaitingSpent());
    expectTries(exchange(), 10);
    EXPECT_TRUE(LinkWaitingSpent());
    expectAtOnce(exchange());

    // The next operation waits afresh; an exchange that meets the end of the budget stops
    // there, short of its ten tries.
    LinkBeginOperation();
    expectTries(exchange(), 10);
    answer();
    EXPECT_TRUE(exchange().ok);  // an answer does not give an operation its budget back
    silence();
    expectTries(exchange(), 10);
    expectAtOnce(exchange());

    // Answering again: a new operation gets through, and the exchanges after it too.
    answer();
    core.poke<std::uint32_t>(0x3304, 0x19980005);
    LinkBeginOperation();
    const Outcome back = exchange();
    EXPECT_TRUE(back.ok);
    EXPECT_EQ(back.value, 0x19980005u);
    EXPECT_EQ(exchange().sends, 1);
}

// The close after an operation goes on with its count, and never waits on a server that has
// let twenty tries fail since it last answered, however many operations tried it since.
TEST_P(SilentServerTest, TheCloseSpendsWhatTheOperationAndTheSilenceLeft) {
    struct Case {
        const char* what;
        std::vector<int> operations;  // failed tries of each operation before the close
        int closeTries;
    };
    for (const Case& c : {Case{"first to meet the silence", {}, 20},
                          Case{"after an operation's one exchange", {10}, 10},
                          Case{"after a spent operation", {20}, 0},
                          Case{"after one-exchange operations", {10, 10, 10}, 0}}) {
        SCOPED_TRACE(c.what);
        LinkClose();
        SetLinkPort(&port);
        answer();
        open();
        silence();
        for (int tries : c.operations) {
            LinkBeginOperation();
            expectTries(exchange(), 10);
            if (tries == 20) expectTries(exchange(), 10);
        }
        LinkBeginClose();
        int spent = 0;
        for (int exchanges = 0; exchanges < 3; ++exchanges) spent += exchange().sends;
        EXPECT_EQ(spent, c.closeTries);
        EXPECT_TRUE(LinkWaitingSpent());
    }
    // A server back during the close is served by its later exchanges.
    LinkClose();
    SetLinkPort(&port);
    answer();
    open();
    silence();
    LinkBeginOperation();
    expectTries(exchange(), 10);
    LinkBeginClose();
    answer();
    EXPECT_TRUE(exchange().ok);
    EXPECT_EQ(exchange().sends, 1);
}

TEST_P(SilentServerTest, AResetsOpenFailsAtOnceOnceTheBudgetIsSpent) {
    open();
    silence();
    LinkBeginOperation();
    expectTries(exchange(), 10);
    expectTries(exchange(), 10);

    // A reset within the same operation: its stop closes the link, its start opens it again.
    LinkClose();
    const std::int64_t start = clock.nowMs();
    const int sends = port.sendCount();
    std::uint32_t code = 99;
    EXPECT_FALSE(LinkOpen(0, code));
    EXPECT_EQ(code, GetParam().code);
    EXPECT_EQ(clock.nowMs() - start, 0);
    EXPECT_EQ(port.sendCount(), sends);
    EXPECT_EQ(Link().ViewBase, nullptr);
    EXPECT_EQ(port.liveAtoms(), 0u);
    EXPECT_EQ(port.openHandles(), 0u);

    // The next operation gets its handshake.
    answer();
    LinkBeginOperation();
    ASSERT_TRUE(LinkOpen(0, code));
}

TEST_P(SilentServerTest, ANewPortForgetsTheCount) {
    open();
    silence();
    expectTries(exchange(), 10);
    expectTries(exchange(), 10);
    LinkClose();
    SetLinkPort(&port);
    EXPECT_FALSE(LinkWaitingSpent());
    answer();
    std::uint32_t code = 99;
    EXPECT_TRUE(LinkOpen(0, code));
}

INSTANTIATE_TEST_SUITE_P(Silences, SilentServerTest, ::testing::ValuesIn(SilenceRows),
                         hf::testing::RowName);

// A server that answers, even with a bad reply, ends the silence the close looks at.
TEST_F(LinkTest, ABadReplyIsAnAnswer) {
    open();
    port.faults.hung = true;
    std::uint32_t value = 0;
    std::uint32_t code = 99;
    for (int i = 0; i < 2; ++i) {
        LinkBeginOperation();
        ASSERT_TRUE(LinkRead(0x3304, 4, &value, code));
        EXPECT_FALSE(LinkProcess(code));
    }
    port.faults = {};
    core.replyOverride = 2;
    LinkBeginOperation();
    ASSERT_TRUE(LinkRead(0x3304, 4, &value, code));
    EXPECT_FALSE(LinkProcess(code));
    EXPECT_EQ(code, LinkBadData);
    core.replyOverride.reset();
    LinkBeginClose();
    EXPECT_FALSE(LinkWaitingSpent());
    ASSERT_TRUE(LinkRead(0x3304, 4, &value, code));
    EXPECT_TRUE(LinkProcess(code));
}

// The close's give-back may spend six tries beyond what the close had left, so that a slow
// simulator gets its slots back after an operation that spent its budget; the limits on the
// close's own tries and on the silence since the last answer stay.
TEST_F(LinkTest, TheClosesGiveBackMaySpendSixTriesMore) {
    struct Case {
        const char* what;
        std::vector<int> operation;  // failed tries of its exchanges, ten = given up
        bool close;
        std::vector<int> closeFirst;  // the close's exchanges before the give-back
        int giveBackTries;            // on a server that no longer answers
    };
    for (const Case& c : {Case{"after a spent operation", {9, 9, 2}, true, {}, 6},
                          Case{"outside the close", {9, 9, 2}, false, {}, 0},
                          Case{"after the close's own twenty", {}, true, {9, 9}, 2},
                          Case{"after a silence of ten", {10}, true, {}, 10}}) {
        SCOPED_TRACE(c.what);
        LinkClose();
        SetLinkPort(&port);
        port.faults = {};
        open();
        std::uint32_t value = 0;
        std::uint32_t code = 99;
        const auto failedTries = [&](int failing) {
            port.faults.failSends = failing;
            const int sends = port.sendCount();
            EXPECT_TRUE(LinkRead(0x3304, 4, &value, code));
            const bool ok = LinkProcess(code);
            port.faults.failSends = 0;
            return port.sendCount() - sends - (ok ? 1 : 0);
        };
        LinkBeginOperation();
        for (int tries : c.operation) EXPECT_EQ(failedTries(tries), tries);
        if (c.close) LinkBeginClose();
        for (int tries : c.closeFirst) EXPECT_EQ(failedTries(tries), tries);
        LinkBeginGiveBack();
        EXPECT_EQ(failedTries(10) + failedTries(10), c.giveBackTries);
        EXPECT_TRUE(LinkWaitingSpent());
    }
}

}  // namespace

namespace {

// The stand-in's pause and slowness as the link meets them: a pause's first message is
// carried out when the pause ends, a try sent meanwhile is answered if the pause ends before
// it gives up; a slow server answers each exchange at its fourth try.
TEST_F(LinkTest, APausingOrSlowServerAsTheLinkMeetsIt) {
    open();
    std::uint32_t value = 0;
    std::uint32_t code = 99;
    const auto exchange = [&] {
        const std::int64_t start = clock.nowMs();
        EXPECT_TRUE(LinkRead(0x3304, 4, &value, code));
        const bool ok = LinkProcess(code);
        return std::pair{ok, clock.nowMs() - start};
    };
    core.pauseAtExchange(1, 5000);
    EXPECT_EQ(exchange(), std::pair(true, std::int64_t{5000}));  // the third try, at 5 s
    EXPECT_EQ(port.sendCount(), 3);
    EXPECT_EQ(port.lateServes().size(), 1u);

    port.clearRecords();
    LinkBeginOperation();
    core.pauseAtExchange(1, 21500);
    EXPECT_EQ(exchange(), std::pair(false, std::int64_t{21000}));
    EXPECT_EQ(exchange(), std::pair(true, std::int64_t{500}));
    // Taken up during the next exchange's send: it carried out that exchange's read.
    EXPECT_EQ(port.lateServes(), std::vector<std::size_t>{1});

    // Taken up after the exchange it came with was given up, and no other under way: the
    // block holds nothing to carry out.
    port.clearRecords();
    LinkBeginOperation();
    core.pauseAtExchange(1, 21500);
    EXPECT_EQ(exchange(), std::pair(false, std::int64_t{21000}));
    clock.advance(1000);
    LinkClose();
    EXPECT_EQ(port.lateServes(), std::vector<std::size_t>{0});
    open();

    port.clearRecords();
    core.setTimedOutTries(3);
    EXPECT_EQ(exchange(), std::pair(true, std::int64_t{3 * 2100}));
    EXPECT_EQ(port.sendCount(), 4);
}

}  // namespace
