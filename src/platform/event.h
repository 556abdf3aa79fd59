#pragma once
// Callback lists for game events ("died", "score changed"). Listeners run in the order they were
// added. A listener may add or remove any listener, raise the same event again, clear it, or even
// destroy the object that owns the event, while the event is being raised:
//  - a listener removed during a raise is not called later in that raise;
//  - a listener added during a raise is first called by the next raise that starts after it
//    (a nested raise from a listener counts as such a raise);
//  - once the Event is destroyed, the raise in progress calls no one else.
// Events belong to the main thread; nothing here is thread-safe.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

struct ListenerId {
    std::uint64_t value = 0;  // 0 never names a listener
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ListenerId, ListenerId) = default;
};

namespace event_detail {

class Registry {
public:
    virtual ~Registry() = default;
    virtual void Remove(ListenerId id) = 0;
};

}  // namespace event_detail

// Removes its listener when it goes out of scope, so a listener can never outlive what it uses.
// Safe to outlive the event, too: it then does nothing.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<event_detail::Registry> registry, ListenerId id)
        : registry_(std::move(registry)), id_(id) {}
    Connection(Connection&& other) noexcept
        : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            registry_ = std::move(other.registry_);
            id_ = std::exchange(other.id_, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto registry = registry_.lock(); registry && id_) registry->Remove(id_);
        registry_.reset();
        id_ = {};
    }
    // Keeps the listener for the rest of the event's life.
    ListenerId Release() {
        registry_.reset();
        return std::exchange(id_, {});
    }
    ListenerId id() const { return id_; }
    bool connected() const { return id_ && !registry_.expired(); }

private:
    std::weak_ptr<event_detail::Registry> registry_;
    ListenerId id_;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    ~Event() {
        if (state_) state_->destroyed = true;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Listeners and connections follow the moved event; the moved-from one is left empty.
    Event(Event&& other) noexcept : state_(std::exchange(other.state_, std::make_shared<State>())) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            state_->destroyed = true;
            state_ = std::exchange(other.state_, std::make_shared<State>());
        }
        return *this;
    }

    ListenerId Add(Listener listener) {
        if (!listener) return {};
        ListenerId id{++state_->lastId};
        state_->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(listener), false}));
        ++state_->live;
        return id;
    }

    // Like Add, but the listener goes away with the returned Connection.
    [[nodiscard]] Connection AddScoped(Listener listener) {
        ListenerId id = Add(std::move(listener));
        return Connection(std::weak_ptr<event_detail::Registry>(state_), id);
    }

    // Unknown and already removed ids are ignored.
    void Remove(ListenerId id) { state_->Remove(id); }

    void Clear() {
        for (auto& slot : state_->slots) slot->removed = true;
        state_->live = 0;
        state_->Compact();
    }

    bool Empty() const { return state_->live == 0; }
    std::size_t Count() const { return state_->live; }

    void Raise(Args... args) {
        // Held for the whole raise: a listener may destroy this Event, and the listener being
        // called must stay alive while it runs even if it removes itself.
        std::shared_ptr<State> state = state_;
        const std::size_t count = state->slots.size();  // later additions wait for the next raise
        ++state->raising;
        struct Guard {
            State& s;
            ~Guard() {
                if (--s.raising == 0) s.Compact();
            }
        } guard{*state};
        for (std::size_t i = 0; i < count && !state->destroyed; ++i) {
            std::shared_ptr<Slot> slot = state->slots[i];
            if (!slot->removed) slot->listener(args...);
        }
    }

private:
    struct Slot {
        ListenerId id;
        Listener listener;
        bool removed;
    };

    struct State final : event_detail::Registry {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t lastId = 0;
        std::size_t live = 0;
        int raising = 0;
        bool destroyed = false;

        void Remove(ListenerId id) override {
            if (!id) return;
            for (auto& slot : slots) {
                if (slot->id == id && !slot->removed) {
                    slot->removed = true;
                    --live;
                    break;
                }
            }
            Compact();
        }

        // Removed slots leave the list only between raises, so the indices a raise walks stay put.
        void Compact() {
            if (raising > 0) return;
            std::erase_if(slots, [](const std::shared_ptr<Slot>& slot) { return slot->removed; });
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace platform
