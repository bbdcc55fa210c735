#pragma once

/**
 * Reads the system's font configuration (fontconfig: its XML files and font
 * caches) if the program's GUI library uses it and has not read it yet. The
 * first text the program lays out waits for that reading otherwise; the
 * program runs this on a thread of its own while the application starts.
 * Does nothing where fontconfig is not loaded.
 */
void ReadFontConfigurationAhead();
