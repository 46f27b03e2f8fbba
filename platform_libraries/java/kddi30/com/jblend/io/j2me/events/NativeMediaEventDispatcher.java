// KDDI Phase 3 library stub
package com.jblend.io.j2me.events;

public interface NativeMediaEventDispatcher {
}
