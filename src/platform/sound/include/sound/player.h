#pragma once

#include <QString>

namespace dovra::sound {

// Plays short sounds without waiting for them; a new sound cuts off the one still playing.
class Player {
public:
    virtual ~Player() = default;
    virtual void play(const QString& path) = 0;
};

} // namespace dovra::sound
