/*
 * Sends an object back; without a pool it is only switched off.
 */
#include "shell/pool/PooledObject.h"

#include "engine/core/GameObject.h"

void PooledObject::ReturnToPool() {
    if (auto* p = pool.Get()) transform()->SetParent(p, false);
    gameObject()->SetActive(false);
}
