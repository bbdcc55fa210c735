#pragma once

class TfmManager;

/**
 * The widgets of the Query Manager window, made into its members: the web
 * bar of the Internet tab, the record toolbar with its new-profile menu, the
 * dashboard bar, and the splitter of the manager tabs (the saved views on
 * the left) and the manager frames' panel.
 */
class ManagerWindowLayout final
{
public:
    static void Build(TfmManager &window);
    /// The toolbar and web bar buttons big (with captions) or small (glyphs only where there is one).
    static void SetButtonSize(TfmManager &window, bool bigButtons);
};
