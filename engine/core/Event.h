#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Multicast event. A handler may add or remove handlers (itself included) while the event is raised:
// removed ones are not called any more, added ones are called from the next raise on.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Add(Handler handler) {
        const uint64_t id = ++lastId_;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Subscription{id};
    }

    void Remove(Subscription subscription) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                       [&](const Entry& e) { return e.id == subscription.id; }),
                        handlers_.end());
    }

    bool HasListeners() const { return !handlers_.empty(); }
    void Clear() { handlers_.clear(); }

    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& entry : snapshot) {
            if (Contains(entry.id))
                (*entry.handler)(args...);
        }
    }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;  // shared so a handler removing itself stays alive until it returns
    };

    bool Contains(uint64_t id) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> handlers_;
    uint64_t lastId_ = 0;
};

}  // namespace engine
