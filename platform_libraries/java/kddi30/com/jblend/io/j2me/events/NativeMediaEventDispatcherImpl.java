// KDDI Phase 3 library stub
package com.jblend.io.j2me.events;

abstract class NativeMediaEventDispatcherImpl implements com.jblend.io.j2me.events.NativeMediaEventDispatcher {
    NativeMediaEventDispatcherImpl() {
    }
}
