package com.nttdocomo.device.felica;

public class OfflineFelica extends java.lang.Object {
    public static final int CARD_INTERNAL = 0;
    public static final int CARD_EXTERNAL = 1;
    OfflineFelica() { }
    public void executePIN(com.nttdocomo.device.felica.PINParameters a0) { }
    public int getCard() { return 0; }
    public byte[] getCardVersion() { return null; }
    public byte[] getContainerIssueInfo() { return null; }
    public byte[] getIDm() { return null; }
    public byte[] getKeyVersion(int a0) { return null; }
    public int getNodeCodeLength() { return 0; }
    public byte[] getResponseTimeInfo() { return null; }
    public int getSystemCode() { return 0; }
    public int getTimeout() { return 0; }
    public com.nttdocomo.device.felica.FelicaData[] read(com.nttdocomo.device.felica.InputPINParameters a0, com.nttdocomo.device.felica.ReadParameters a1) { return null; }
    public com.nttdocomo.device.felica.FelicaData[] read(com.nttdocomo.device.felica.ReadParameters a0) { return null; }
    public void setNodeCodeLength(int a0) { }
    public void setParameter(long a0) { }
    public void setTimeout(int a0) { }
    public void write(com.nttdocomo.device.felica.InputPINParameters a0, com.nttdocomo.device.felica.WriteParameters a1) { }
    public void write(com.nttdocomo.device.felica.WriteParameters a0) { }
}
