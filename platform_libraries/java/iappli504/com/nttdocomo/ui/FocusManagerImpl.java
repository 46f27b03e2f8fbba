package com.nttdocomo.ui;

abstract class FocusManagerImpl extends java.lang.Object implements com.nttdocomo.ui.FocusManager {
    FocusManagerImpl() { }
}
