#pragma once

/**
 * A record window that opens attachments in other programs (profiles, res
 * cards). The main window asks each such window, in Windows-menu order, to
 * read back edited copies whenever it is shown or the program is activated.
 */
class AttachmentWatchingWindow
{
public:
    virtual ~AttachmentWatchingWindow() = default;

    /// Reads back the attachment copies edited since they were opened or last read.
    virtual void CheckAttachmentsChanged() = 0;
};
