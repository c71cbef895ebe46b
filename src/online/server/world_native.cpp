#include "online/server/world_native.h"

#include "host/host.h"

namespace kivo {

// The growth tool's debug notes write nothing, so the notes of these calls are left out; none would hold the token.

std::optional<std::string> WorldNative::GetToken() { return Host::Get().getToken(); }

std::string WorldNative::GetDeviceId() { return Host::Get().getDeviceId(); }

void WorldNative::RegisterStandalone() { Host::Get().register_(); }

}  // namespace kivo
