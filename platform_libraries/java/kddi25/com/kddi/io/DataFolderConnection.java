// KDDI Phase 2.5 library stub
package com.kddi.io;

public interface DataFolderConnection extends javax.microedition.io.ContentConnection {
    public static final int FILE_TYPE_ANIME = 1;
    public static final int FILE_TYPE_MELODY = 2;
    public static final int FILE_TYPE_KARAOKE = 3;
    public static final int FILE_TYPE_ETC = 4;
    public abstract java.lang.String[] getList() throws java.io.IOException;
    public abstract java.lang.String[] getList(int p0) throws java.io.IOException;
    public abstract boolean isCopyrighted() throws java.io.IOException;
    public abstract java.lang.String getName() throws java.io.IOException;
    public abstract java.lang.String getType();
}
