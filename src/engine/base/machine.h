#pragma once

namespace kivo {

int SystemMemoryMegabytes();

}  // namespace kivo
