package com.nttdocomo.net;

public class URLEncoder extends java.lang.Object {
    URLEncoder() { }
    public static java.lang.String encode(java.lang.String a0) { return null; }
}
