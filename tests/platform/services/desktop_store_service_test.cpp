/*
 * Checks that the desktop store gives its login and exit answers through the MainThreadQueue, so a
 * callback runs during Drain and not inside the call that asked. The login fixture creates the
 * store in a chosen LoginMode, and its callback collects the answers in results. The exit tests
 * use a store without Init and play the player's part by keeping the answer function that the
 * confirm presenter receives. Further tests cover session data staying out of the log and a
 * confirm that outlives its store.
 */
#include "platform/services/desktop_store_service.h"

#include "support/captured_log.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace platform {
namespace {

// One answer as the callback received it, with the thread it ran on, so tests can check where it
// was delivered as well as what it said.
struct LoginResult {
    int code;
    std::string sessionInfo;
    std::thread::id thread;
};

class DesktopStoreServiceTest : public ::testing::Test {
protected:
    // Brings the store to the state where a login can succeed: created, initialised and with
    // consent given. A test that needs another order calls emplace itself.
    void StartStore(LoginMode mode) {
        store.emplace(queue, mode);
        store->Init();
        store->UserAgreed();
    }
    void Login() {
        store->Login([this](int code, std::string info) {
            results.push_back({code, std::move(info), std::this_thread::get_id()});
        });
    }

    // Declared before store, so it is destroyed after the store that was built on it.
    MainThreadQueue queue;
    std::optional<DesktopStoreService> store;
    std::vector<LoginResult> results;
};

TEST_F(DesktopStoreServiceTest, SuccessfulLoginArrivesOnlyOnDrainAndOnTheDrainingThread) {
    StartStore(LoginMode::Ok);
    Login();
    EXPECT_TRUE(results.empty()) << "the answer must never come inside Login";

    queue.Drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, kStoreLoginOk);
    EXPECT_FALSE(results[0].sessionInfo.empty());
    EXPECT_EQ(results[0].thread, std::this_thread::get_id());

    queue.Drain();
    EXPECT_EQ(results.size(), 1u) << "one login, one answer";
}

TEST_F(DesktopStoreServiceTest, FailedLoginAnswersAnErrorOnEveryRetry) {
    StartStore(LoginMode::Fail);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        Login();
        queue.Drain();
        // One drain per attempt must yield exactly one more answer; the assertion also protects
        // the back() calls below from an empty vector.
        ASSERT_EQ(results.size(), size_t(attempt));
        EXPECT_NE(results.back().code, kStoreLoginOk);
        EXPECT_TRUE(results.back().sessionInfo.empty());
    }
}

TEST_F(DesktopStoreServiceTest, HangingLoginNeverAnswers) {
    StartStore(LoginMode::Hang);
    Login();
    Login();
    for (int frame = 0; frame < 1000; ++frame) queue.Drain();
    EXPECT_TRUE(results.empty());
    // A hanging login must not leave a task behind in the queue either, however often it was asked
    // for.
    EXPECT_EQ(queue.PendingCount(), 0u);
}

// UserAgreed is not called in this test. The login before Init still gets an answer, a refusal
// code, and the one after Init succeeds; both are in results after the single Drain, in call
// order.
TEST_F(DesktopStoreServiceTest, LoginBeforeInitIsRefusedButConsentFromAnEarlierRunIsEnough) {
    store.emplace(queue, LoginMode::Ok);
    Login();
    store->Init();
    // A run after the first one logs in without asking for consent again.
    Login();
    queue.Drain();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].code, kStoreNotInitialized);
    EXPECT_EQ(results[1].code, kStoreLoginOk);
}

TEST_F(DesktopStoreServiceTest, SessionInfoNeverReachesTheLog) {
    // Capturing begins before the store is created, so lines logged by Init and UserAgreed are
    // searched too.
    testing::CapturedLog log;
    StartStore(LoginMode::Ok);
    Login();
    queue.Drain();
    Login();
    queue.Drain();

    ASSERT_EQ(results.size(), 2u);
    EXPECT_NE(results[0].sessionInfo, results[1].sessionInfo) << "each login gets a fresh session";
    ASSERT_FALSE(log.Lines().empty()) << "the login path logs, so the check below has something to look at";
    for (const auto& result : results) {
        ASSERT_FALSE(result.sessionInfo.empty());
        EXPECT_FALSE(log.Contains(result.sessionInfo));
        // The token alone must not leak either.
        const size_t start = result.sessionInfo.find("sessionToken\":\"");
        ASSERT_NE(start, std::string::npos);
        // The search text is 15 characters long, so start + 15 is the first character of the token
        // itself, and the next 32 are looked up in the log.
        EXPECT_FALSE(log.Contains(result.sessionInfo.substr(start + 15, 32)));
    }
}

class DesktopStoreServiceExitTest : public ::testing::Test {
protected:
    void ShowDialog() {
        store.ShowExitDialog([this](int code) { codes.push_back(code); });
    }

    MainThreadQueue queue;
    DesktopStoreService store{queue, LoginMode::Ok};
    std::vector<int> codes;
};

TEST_F(DesktopStoreServiceExitTest, WithoutAConfirmACloseRequestQuits) {
    ShowDialog();
    EXPECT_TRUE(codes.empty());
    queue.Drain();
    EXPECT_EQ(codes, std::vector<int>{kStoreExitQuit});
}

TEST_F(DesktopStoreServiceExitTest, TheConfirmAnswerDecidesTheCode) {
    std::vector<std::function<void(bool)>> open;
    // Keeping each answer function instead of calling it leaves the dialogs open, so two can wait
    // at the same time and be answered separately.
    store.SetConfirmPresenter([&](std::function<void(bool)> answer) { open.push_back(std::move(answer)); });

    ShowDialog();
    ShowDialog();
    // The presenter is called inside ShowExitDialog, before any drain; only the resulting code is
    // queued.
    ASSERT_EQ(open.size(), 2u);
    queue.Drain();
    EXPECT_TRUE(codes.empty()) << "nothing is answered until the player chooses";

    open[0](false);
    EXPECT_TRUE(codes.empty()) << "the answer still goes through the queue";
    queue.Drain();
    open[1](true);
    queue.Drain();
    EXPECT_EQ(codes, (std::vector<int>{kStoreExitStay, kStoreExitQuit}));
    EXPECT_NE(kStoreExitStay, kStoreExitQuit);
}

// After answer(false) the confirm is used up: neither a second call nor a copy made later may add
// another code or change the first.
TEST_F(DesktopStoreServiceExitTest, OnlyTheFirstAnswerOfAConfirmCounts) {
    std::function<void(bool)> answer;
    store.SetConfirmPresenter([&](std::function<void(bool)> a) { answer = std::move(a); });
    ShowDialog();
    answer(false);
    answer(true);
    auto copy = answer;
    copy(true);
    queue.Drain();
    EXPECT_EQ(codes, std::vector<int>{kStoreExitStay});
}

// The inner scope destroys the store while its answer function lives on in the test. Calling that
// function afterwards must neither reach the exit callback nor leave a task in the queue.
TEST(DesktopStoreServiceLifetimeTest, AConfirmAnsweredAfterTheStoreIsGoneIsDropped) {
    MainThreadQueue queue;
    std::function<void(bool)> answer;
    bool called = false;
    {
        DesktopStoreService store(queue, LoginMode::Ok);
        store.SetConfirmPresenter([&](std::function<void(bool)> a) { answer = std::move(a); });
        store.ShowExitDialog([&](int) { called = true; });
    }
    answer(true);
    queue.Drain();
    EXPECT_FALSE(called);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

}  // namespace
}  // namespace platform
