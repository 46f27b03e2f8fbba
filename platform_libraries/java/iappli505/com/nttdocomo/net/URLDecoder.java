package com.nttdocomo.net;

public class URLDecoder extends java.lang.Object {
    URLDecoder() { }
    public static java.lang.String decode(java.lang.String a0) { return null; }
}
