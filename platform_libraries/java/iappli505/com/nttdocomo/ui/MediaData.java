package com.nttdocomo.ui;

public interface MediaData extends com.nttdocomo.ui.MediaResource {
}
