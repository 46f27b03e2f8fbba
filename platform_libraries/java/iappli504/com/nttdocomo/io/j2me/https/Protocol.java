package com.nttdocomo.io.j2me.https;

public class Protocol extends com.nttdocomo.io.j2me.http.Protocol {
    public Protocol() { }
}
