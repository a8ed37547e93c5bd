// The bitmap and window-shape library.
