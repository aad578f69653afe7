#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Index plus generation: a freed slot gets a new generation, so old handles to it read as empty.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never issued
    bool operator==(const ObjectId&) const = default;
};

// Base of everything that lives in the world and can be referred to weakly.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }

    // The object the handle names, or null once it has been destroyed.
    static Object* Resolve(ObjectId id);

protected:
    Object();

private:
    ObjectId id_;
};

}  // namespace engine
