// KDDI Phase 2.5 library stub
package com.kddi.io;

public class FileExistException extends java.io.IOException {
    public FileExistException() {
    }
    public FileExistException(java.lang.String p0) {
    }
}
