package com.nttdocomo.ui;

public interface MediaSound extends com.nttdocomo.ui.MediaResource {
}
