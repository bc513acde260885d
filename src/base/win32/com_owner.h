#pragma once

#include "base/win32/handle_owner.h"

#include <unknwn.h>

template <class Interface>
void ReleaseInterface(Interface* object) {
    object->Release();
}

// Holds one reference to a COM object and releases it when it goes.
template <class Interface>
using CComOwner = CHandleOwner<Interface*, &ReleaseInterface<Interface>>;

// The interface of the given type that object answers to; empty when it has none.
template <class Interface>
CComOwner<Interface> QueryOwned(IUnknown* object, REFIID iid) {
    void* found = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &found)))
        return {};
    return CComOwner<Interface>(static_cast<Interface*>(found));
}
