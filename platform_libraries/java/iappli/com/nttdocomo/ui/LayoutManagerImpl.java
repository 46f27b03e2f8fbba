package com.nttdocomo.ui;

abstract class LayoutManagerImpl extends java.lang.Object implements com.nttdocomo.ui.LayoutManager {
    LayoutManagerImpl() { }
}
