#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A handler's place in an event, held by whoever added it: destroying it (or assigning another to it)
// removes the handler. It only watches the event's list, so it is safe to outlive the event.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept
        : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    // Whether its handler is still in a living event.
    explicit operator bool() const {
        const std::shared_ptr<List> list = list_.lock();
        return list && list->Contains(id_);
    }

    // Removes the handler now; nothing happens if it is gone already.
    void Cancel() {
        if (const std::shared_ptr<List> list = list_.lock()) list->Remove(id_);
        list_.reset();
        id_ = 0;
    }

    // What an event's handler list offers its subscriptions.
    struct List {
        virtual ~List() = default;
        virtual void Remove(uint64_t id) = 0;
        virtual bool Contains(uint64_t id) const = 0;
    };

private:
    template <class... Args>
    friend class Event;
    Subscription(std::weak_ptr<List> list, uint64_t id) : list_(std::move(list)), id_(id) {}

    std::weak_ptr<List> list_;
    uint64_t id_ = 0;
};

// Multicast event. A handler may add or remove handlers (itself included) while the event is raised:
// removed ones are not called any more, added ones are called from the next raise on.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The handler stays until the returned subscription is destroyed or removed.
    [[nodiscard]] Subscription Add(Handler handler) {
        return Subscription(handlers_, handlers_->Append(std::move(handler)));
    }
    // For as long as the event itself: a binding made with a scene, whose handler holds only weak refs.
    void Bind(Handler handler) { handlers_->Append(std::move(handler)); }
    void Remove(Subscription& subscription) { subscription.Cancel(); }

    bool HasListeners() const { return !handlers_->entries.empty(); }
    void Clear() { handlers_->entries.clear(); }

    void Invoke(Args... args) {
        if (handlers_->entries.empty()) return;                // most events of a frame have no listener
        const std::shared_ptr<Handlers> handlers = handlers_;  // a handler may end the event's owner
        const std::vector<Entry> snapshot = handlers->entries;
        for (const Entry& entry : snapshot) {
            if (handlers->Contains(entry.id)) (*entry.handler)(args...);
        }
    }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;  // shared so a handler removing itself stays alive until it returns
    };

    struct Handlers final : Subscription::List {
        uint64_t Append(Handler handler) {
            entries.push_back({++lastId, std::make_shared<Handler>(std::move(handler))});
            return lastId;
        }
        void Remove(uint64_t id) override {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        bool Contains(uint64_t id) const override {
            return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        }

        std::vector<Entry> entries;
        uint64_t lastId = 0;
    };

    std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

}  // namespace engine
