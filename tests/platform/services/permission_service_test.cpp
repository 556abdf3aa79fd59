/*
 * Checks two permission services that answer requests through the main thread queue. The desktop
 * one grants whatever is asked; the scripted one gives the answer set for a permission, or a
 * fallback for the others. The tests request, drain and then compare the answer with Has, which
 * must change only when the answer is delivered.
 */
#include "platform/services/desktop_permission_service.h"
#include "platform/services/scripted_permission_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

TEST(DesktopPermissionServiceTest, EverythingIsGrantedOnTheNextDrain) {
    MainThreadQueue queue;
    DesktopPermissionService permissions(queue);
    EXPECT_TRUE(permissions.Has("storage"));
    // An optional keeps "not answered yet" apart from "refused".
    std::optional<bool> answer;
    permissions.Request("notifications", [&](bool granted) { answer = granted; });
    EXPECT_FALSE(answer.has_value());
    queue.Drain();
    EXPECT_EQ(answer, true);
}

class ScriptedPermissionServiceTest : public ::testing::Test {
protected:
    // Asks once and drains; nothing when no answer came.
    std::optional<bool> Ask(const std::string& permission) {
        // The callback writes into this local, so Ask suits answers that come in the drain below
        // or not at all.
        std::optional<bool> answer;
        permissions.Request(permission, [&](bool granted) { answer = granted; });
        queue.Drain();
        return answer;
    }

    MainThreadQueue queue;
    // Built without a fallback argument, in which case permissions that are not scripted are
    // granted.
    ScriptedPermissionService permissions{queue};
};

TEST_F(ScriptedPermissionServiceTest, RefusedForGoodStaysRefused) {
    permissions.Set("storage", PermissionAnswer::RefuseForever);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Ask("storage"), false);
    EXPECT_FALSE(permissions.Has("storage"));
    // Refused requests are counted as well, so a test can tell how often the game asked.
    EXPECT_EQ(permissions.RequestCount("storage"), 3);
    EXPECT_EQ(Ask("camera"), true) << "other permissions follow the fallback";
}

TEST_F(ScriptedPermissionServiceTest, RefusedOnceIsGrantedWhenAskedAgain) {
    permissions.Set("storage", PermissionAnswer::RefuseOnce);
    EXPECT_EQ(Ask("storage"), false);
    EXPECT_FALSE(permissions.Has("storage"));
    // The script changes with use: the first request consumes the refusal, and the second is
    // granted and remembered by Has.
    EXPECT_EQ(Ask("storage"), true);
    EXPECT_TRUE(permissions.Has("storage"));
}

TEST_F(ScriptedPermissionServiceTest, NeverAnsweredRequestsStayOpen) {
    permissions.Set("storage", PermissionAnswer::NeverAnswer);
    EXPECT_EQ(Ask("storage"), std::nullopt);
    for (int i = 0; i < 100; ++i) queue.Drain();
    EXPECT_FALSE(permissions.Has("storage"));
    // Draining does not repeat the request; it is counted once and simply stays open.
    EXPECT_EQ(permissions.RequestCount("storage"), 1);
}

TEST_F(ScriptedPermissionServiceTest, HasChangesWhenTheAnswerArrives) {
    EXPECT_FALSE(permissions.Has("storage")) << "not granted before it was asked for";
    bool answered = false;
    permissions.Request("storage", [&](bool) { answered = true; });
    // Request alone changes nothing, so code that checks Has before the next drain still sees the
    // old state.
    EXPECT_FALSE(permissions.Has("storage"));
    queue.Drain();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(permissions.Has("storage"));
}

// The queued answer must carry what it needs, because the service is gone when Drain runs it. This
// differs from the store's exit confirm, which is dropped once its store is destroyed.
TEST(ScriptedPermissionServiceLifetimeTest, AnswersQueuedPastTheServiceStillReachTheGame) {
    MainThreadQueue queue;
    std::optional<bool> answer;
    {
        ScriptedPermissionService permissions(queue, PermissionAnswer::RefuseForever);
        permissions.Request("storage", [&](bool granted) { answer = granted; });
    }
    queue.Drain();
    EXPECT_EQ(answer, false);
}

}  // namespace
}  // namespace platform
