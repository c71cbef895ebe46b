#pragma once

namespace kivo {

/// The body type of a character. Also known as Character::AgeSetting.
enum class AgeSetting { None, Baby, Kid, Adult, Old };

}  // namespace kivo
