#pragma once

namespace kivo {

/// The groups in which characters wait on the sidewalk. Save files hold these numbers.
enum class CategoryID { None, Favourite, UserCreated, Adults, OldPeople, Kids, Babies, FantasyCharacters };

}  // namespace kivo
