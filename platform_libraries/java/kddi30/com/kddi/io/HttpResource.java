// KDDI Phase 3 library stub
package com.kddi.io;

public class HttpResource {
    public HttpResource() {
    }
    public static int shutdown() {
        return 0;
    }
}
