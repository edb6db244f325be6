// Registration, removal and dispatch of the notification hub.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "framework/Messages.h"
#include "framework/Types.h"

namespace {

// Messages of this test's own ids.
struct Seven {
    // Send takes the id from the message type, so hub.Send(Seven{}) reaches the observers of id 7
    // without a separate argument.
    static constexpr std::uint32_t kId = 7;
};
struct Eight {
    static constexpr std::uint32_t kId = 8;
};
struct Nine {
    static constexpr std::uint32_t kId = 9;
};
struct Five {
    static constexpr std::uint32_t kId = 5;
    std::string text;
};

// An observer that records what it receives and may act inside its handler.
class Probe : public IObserver {
public:
    // Listens to id 7 unless told otherwise. An absent list and an empty one are different answers
    // to the hub, which is why ids is an optional. The journal is borrowed and must outlive the
    // probe; sharing one between probes is what lets a test check the order of calls across them.
    Probe(std::string name, std::vector<std::string>* journal,
          std::optional<std::vector<std::uint32_t>> ids = std::vector<std::uint32_t>{7})
        : name_(std::move(name)), journal_(journal), ids_(std::move(ids)) {}

    std::optional<std::vector<std::uint32_t>> NotificationRegister() override { return ids_; }
    void OnRegister() override { journal_->push_back(name_ + ":reg"); }
    void OnRemove() override { journal_->push_back(name_ + ":rem"); }
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override {
        // Written before onHandle runs, so anything the handler causes, such as a removal or a
        // nested send, appears after this entry.
        journal_->push_back(name_ + ":" + std::to_string(msgID));
        // Only the address is kept. Tests read it inside onHandle, while the message is still
        // being delivered, and should not follow it later.
        lastContent = &content;
        // Calling an empty std::function throws, and most probes have no handler set.
        if (onHandle) onHandle();
    }

    std::function<void()> onHandle;
    const MessageContent* lastContent = nullptr;

private:
    std::string name_;
    std::vector<std::string>* journal_;
    std::optional<std::vector<std::uint32_t>> ids_;
};

class MessageCenterTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so hub and journal start empty and no
    // registration passes from one test to the next.
    void SetUp() override { hub.Initialize(); }
    MessageCenter hub;
    std::vector<std::string> journal;
};

// Without an id list the observer is ignored, so neither hook runs for none. An empty list
// subscribes to no id, yet still gets OnRegister and OnRemove.
TEST_F(MessageCenterTest, NoIdListMeansNothingAtAllButEmptyListStillCallsHooks) {
    Probe none("none", &journal, std::nullopt);
    Probe empty("empty", &journal, std::vector<std::uint32_t>{});
    hub.RegisterObserver(&none);
    hub.RegisterObserver(&empty);
    hub.RemoveObserver(&none);
    hub.RemoveObserver(&empty);
    EXPECT_EQ(journal, (std::vector<std::string>{"empty:reg", "empty:rem"}));
}

TEST_F(MessageCenterTest, DeliversOnlyToObserversOfTheIdInRegistrationOrder) {
    Probe a("a", &journal, std::vector<std::uint32_t>{7, 9});
    Probe b("b", &journal, std::vector<std::uint32_t>{9});
    hub.RegisterObserver(&a);
    hub.RegisterObserver(&b);
    // Drops the ":reg" entries, leaving only what the sends below produce.
    journal.clear();
    hub.Send(Nine{});
    hub.Send(Seven{});
    hub.Send(Eight{});  // nobody listens: dropped
    EXPECT_EQ(journal, (std::vector<std::string>{"a:9", "b:9", "a:7"}));
}

// The hub does not merge duplicates: two registrations give two calls per message, and one removal
// takes away just one of them.
TEST_F(MessageCenterTest, RegisteredTwiceIsNotifiedTwiceAndMustBeRemovedTwice) {
    Probe a("a", &journal);
    hub.RegisterObserver(&a);
    hub.RegisterObserver(&a);
    journal.clear();
    hub.Send(Seven{});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "a:7"}));

    hub.RemoveObserver(&a);
    journal.clear();
    hub.Send(Seven{});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7"}));

    hub.RemoveObserver(&a);
    EXPECT_EQ(hub.ObserverCount(7), 0u);
    journal.clear();
    hub.Send(Seven{});
    EXPECT_TRUE(journal.empty());
}

// The order matches a walk by position. With a, b, c, d in the list, b at position 1 removes
// itself and c slides into its place; the walk moves on to position 2, which is now d. The next
// send starts from the front and reaches c again.
TEST_F(MessageCenterTest, ObserverRemovingItselfMakesTheNextOneMissThisNotificationOnly) {
    Probe a("a", &journal), b("b", &journal), c("c", &journal), d("d", &journal);
    for (Probe* p : {&a, &b, &c, &d}) hub.RegisterObserver(p);
    b.onHandle = [&] { hub.RemoveObserver(&b); };
    journal.clear();
    hub.Send(Seven{});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "b:7", "b:rem", "d:7"}));
    journal.clear();
    hub.Send(Seven{});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "c:7", "d:7"}));
}

// The new observer joins the end of the list, and the walk looks at the list's current length, so
// it gets there before the dispatch ends.
TEST_F(MessageCenterTest, ObserverAddedDuringDispatchIsCalledInTheSameDispatch) {
    Probe a("a", &journal), late("late", &journal);
    hub.RegisterObserver(&a);
    bool added = false;
    a.onHandle = [&] {
        // exchange returns the old value while setting the flag, so late is registered on the
        // first call only, however often a is notified.
        if (!std::exchange(added, true)) hub.RegisterObserver(&late);
    };
    journal.clear();
    hub.Send(Seven{});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "late:reg", "late:7"}));
}

TEST_F(MessageCenterTest, LastObserverLeavingOrHubResetDuringDispatchIsSafe) {
    Probe a("a", &journal), b("b", &journal);
    hub.RegisterObserver(&a);
    hub.RegisterObserver(&b);
    // a removes both, which drops the id's list while it is being walked.
    a.onHandle = [&] {
        hub.RemoveObserver(&a);
        hub.RemoveObserver(&b);
    };
    journal.clear();
    hub.Send(Seven{});
    // There is no b:7, because b was removed before its turn came, although it was registered when
    // the send began.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "a:rem", "b:rem"}));
    EXPECT_EQ(hub.ObserverCount(7), 0u);

    // Registered again because the first half removed it; b stays out.
    hub.RegisterObserver(&a);
    a.onHandle = [&] { hub.Initialize(); };
    journal.clear();
    hub.Send(Seven{});
    // No a:rem here: Initialize drops the registrations without calling OnRemove.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7"}));
    EXPECT_EQ(hub.ObserverCount(7), 0u);
}

// a sends a second message from inside its handler. That inner send finishes before the outer one
// moves on to b, so b sees id 5 first and the game-over message afterwards.
TEST_F(MessageCenterTest, EveryObserverSeesTheSameTypedContentAndNestedSendsWork) {
    Probe a("a", &journal, std::vector<std::uint32_t>{MessageID::GAME_GAMEOVER});
    Probe b("b", &journal, std::vector<std::uint32_t>{MessageID::GAME_GAMEOVER, 5});
    hub.RegisterObserver(&a);
    hub.RegisterObserver(&b);
    bool sent = false;
    const MessageContent* seenByA = nullptr;
    std::string inner;
    a.onHandle = [&] {
        seenByA = a.lastContent;
        if (!std::exchange(sent, true)) hub.Send(Five{"inner"});
    };
    std::optional<GameResult> result;
    // Starts true so that the final EXPECT_FALSE also proves b's handler got as far as this
    // lookup. The empty result serves the same purpose.
    bool otherTypeFound = true;
    b.onHandle = [&] {
        // The nested message is dealt with first and returns early, since its content is a
        // different object and would fail the comparison with seenByA.
        if (const Five* five = b.lastContent->As<Five>()) {
            inner = five->text;
            return;
        }
        EXPECT_EQ(b.lastContent, seenByA);  // the same object for every observer
        if (const auto* over = b.lastContent->As<GameOverMessage>()) result = over->result;
        otherTypeFound = b.lastContent->As<GameStartMessage>() != nullptr;
    };
    journal.clear();
    hub.Send(GameOverMessage{GameModel::Level, GameResult::Lose, ChessType::White});

    EXPECT_EQ(journal, (std::vector<std::string>{"a:1048578", "b:5", "b:1048578"}));
    EXPECT_EQ(inner, "inner");
    EXPECT_EQ(result, GameResult::Lose);
    EXPECT_FALSE(otherTypeFound);  // a payload is found only as its own type
}

// The list is a, b, a. Taking out the first a leaves b, a; taking out the last would have left a,
// b.
TEST_F(MessageCenterTest, RemovalTakesTheFirstOccurrenceAndKeepsOthersInOrder) {
    Probe a("a", &journal), b("b", &journal);
    hub.RegisterObserver(&a);
    hub.RegisterObserver(&b);
    hub.RegisterObserver(&a);
    hub.RemoveObserver(&a);
    journal.clear();
    hub.Send(Seven{});
    EXPECT_EQ(journal, (std::vector<std::string>{"b:7", "a:7"}));
}

TEST_F(MessageCenterTest, InitializeDropsEarlierRegistrations) {
    Probe a("a", &journal);
    hub.RegisterObserver(&a);
    hub.Initialize();
    journal.clear();
    hub.Send(Seven{});
    EXPECT_TRUE(journal.empty());
}

TEST(NotifierTest, ForwardsToTheProgramHub) {
    std::vector<std::string> journal;
    // This hub is shared by the whole process, so registrations left by earlier tests are dropped
    // first.
    MessageCenter::Instance().Initialize();
    Probe a("a", &journal, std::vector<std::uint32_t>{MessageID::UI_GAME_SHOW_HINT});
    MessageCenter::Instance().RegisterObserver(&a);
    Notifier notifier;
    notifier.Send(ShowHintMessage{"hello"});
    // The probe is a local while the hub lives on, so it must be taken out before it goes out of
    // scope.
    MessageCenter::Instance().RemoveObserver(&a);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:reg", "a:3", "a:rem"}));
}

}  // namespace
