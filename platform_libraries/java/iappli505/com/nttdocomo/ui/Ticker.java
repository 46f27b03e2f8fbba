package com.nttdocomo.ui;

public final class Ticker extends com.nttdocomo.ui.Component {
    public Ticker() { }
    public Ticker(java.lang.String a0) { }
    public Ticker(com.nttdocomo.lang.XString a0) { }
    public void setText(java.lang.String a0) { }
    public void setText(com.nttdocomo.lang.XString a0) { }
}
