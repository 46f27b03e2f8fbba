package com.nttdocomo.lang;

public final class XString extends com.nttdocomo.lang.XObject {
    XString() { }
    public int length() { return 0; }
}
