/*
 * Generating again replaces m_ID, so preferences saved under the old identifier are no longer
 * found.
 */
#include "shell/attention/UniqueID.h"

#include "engine/system/Crypto.h"

std::string UniqueID::NewGuid() { return Engine::System::NewGuid(); }

std::string UniqueID::GenerateUniqueID() {
    m_ID = NewGuid();
    return m_ID;
}
