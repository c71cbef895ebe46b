#pragma once

// The names of the JSON library for headers above the engine, which include no third-party header themselves.
#include <nlohmann/json_fwd.hpp>
