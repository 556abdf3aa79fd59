#pragma once
// An ad bridge the test plays the SDK's part on: it records the calls it gets and hands the test the
// listeners, so a test decides which callbacks come, in which order and from which thread.

#include "services/ad_bridge.h"

#include <functional>
#include <string>
#include <vector>

namespace kaltor::testing {

class ScriptedAdBridge final : public AdBridge {
public:
    std::vector<std::string> calls;
    RewardVideoLoadListener load;
    RewardVideoInteractionListener interaction;
    // Runs inside LoadReward, as an SDK that answers before the call returns would.
    std::function<void()> onLoadReward;

    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    void Init(bool, const std::string&, const std::string&, const std::string&) override {
        calls.push_back("Init");
    }
    void InitReward(const std::string&, RewardVideoLoadListener l,
                    RewardVideoInteractionListener i) override {
        calls.push_back("InitReward");
        load = std::move(l);
        interaction = std::move(i);
    }
    void LoadReward() override {
        calls.push_back("LoadReward");
        if (onLoadReward) onLoadReward();
    }
    void ShwoReward() override { calls.push_back("ShwoReward"); }
    void InitInterstitial(const std::string&, InterstitialAdListeners) override {
        calls.push_back("InitInterstitial");
    }
    void ShowInitInterstitial() override { calls.push_back("ShowInitInterstitial"); }
    void InitBanner(const std::string&, BannerAdListeners) override { calls.push_back("InitBanner"); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
};

}  // namespace kaltor::testing
