/*
 * Checks the rules of the mail object's setters, the normalizing of address lists, and the sorting
 * of send failures into those that concern one message and those that do not. The setter table
 * runs each case in the same order: prepare the object, call Reset to clear the modified mark,
 * then make one change and look at both the stored value and the mark. This works because Reset
 * leaves settings such as subject, host and port in place while it empties the lists and restores
 * retries and priority.
 */
#include "features/merge/client/ksemail.h"
#include "features/merge/client/ksemailsmtp.h"
#include "platform/exception.h"
#include "platform/smtpclient.h"

#include <gtest/gtest.h>

#include <functional>

TEST(KSEmailSetters, store_their_rules_and_mark_the_message_modified_only_on_change)
{
    struct Case
    {
        const char *what;
        // May be empty, for a case that starts from a new object. Its effects on subject, host,
        // port and security survive the Reset that follows, but a retry count set here does not:
        // Reset puts it to 5.
        std::function<void(TKSSMTPEmail &)> before;
        std::function<void(TKSSMTPEmail &)> set;
        std::function<QString(const TKSSMTPEmail &)> read;
        QString expected;
        // Tells whether the change must set the modified mark. It usually follows the stored value
        // after trimming and limiting: " Your trip " over "Your trip" changes nothing. The sender
        // marks even when equal, and the log file name does not mark even when new.
        bool modified;
    };
    const auto subject = [](const TKSSMTPEmail &mail) { return mail.Subject(); };
    const auto number = [](int value) { return QString::number(value); };
    // Indexes passed to SetAuthType are not the values read back: index 1 reads as 0, while 0 and
    // the unknown 7 read as 1. Out-of-range input falls to a fixed value, so priority 9 becomes 2
    // and security 5 becomes 0. Security and port are linked only for the pair 25 and 465; port
    // 587 stays as it is.
    const Case cases[] = {
        {"subject is trimmed", {}, [](TKSSMTPEmail &m) { m.SetSubject("  Your trip  "); }, subject, "Your trip", true},
        {"same trimmed subject again", [](TKSSMTPEmail &m) { m.SetSubject("Your trip"); },
         [](TKSSMTPEmail &m) { m.SetSubject(" Your trip "); }, subject, "Your trip", false},
        {"sender trimmed, always marks", [](TKSSMTPEmail &m) { m.SetFromAddress("a@b.example"); },
         [](TKSSMTPEmail &m) { m.SetFromAddress(" a@b.example "); },
         [](const TKSSMTPEmail &m) { return m.FromAddress(); }, "a@b.example", true},
        {"retry count below 0 is 0", [](TKSSMTPEmail &m) { m.SetRetryCount(4); },
         [](TKSSMTPEmail &m) { m.SetRetryCount(-3); }, [&](const TKSSMTPEmail &m) { return number(m.RetryCount()); },
         "0", true},
        {"the retry count Reset set", {}, [](TKSSMTPEmail &m) { m.SetRetryCount(5); },
         [&](const TKSSMTPEmail &m) { return number(m.RetryCount()); }, "5", false},
        {"log file trimmed", {}, [](TKSSMTPEmail &m) { m.SetLogFile(" kspsmtplog.txt "); },
         [](const TKSSMTPEmail &m) { return m.LogFile(); }, "kspsmtplog.txt", false},
        {"priority 0..4 kept", {}, [](TKSSMTPEmail &m) { m.SetPriority(4); },
         [&](const TKSSMTPEmail &m) { return number(m.Priority()); }, "4", true},
        {"priority 9 is the normal one Reset set", {}, [](TKSSMTPEmail &m) { m.SetPriority(9); },
         [&](const TKSSMTPEmail &m) { return number(m.Priority()); }, "2", false},
        {"auth index 1 (None) is no authentication", {}, [](TKSSMTPEmail &m) { m.SetAuthType(1); },
         [&](const TKSSMTPEmail &m) { return number(m.AuthType()); }, "0", false},
        {"auth index 0 is the default", {}, [](TKSSMTPEmail &m) { m.SetAuthType(0); },
         [&](const TKSSMTPEmail &m) { return number(m.AuthType()); }, "1", true},
        {"auth index 7 is the default", {}, [](TKSSMTPEmail &m) { m.SetAuthType(7); },
         [&](const TKSSMTPEmail &m) { return number(m.AuthType()); }, "1", true},
        {"host trimmed, compared trimmed", [](TKSSMTPEmail &m) { m.SetHost("mail.example"); },
         [](TKSSMTPEmail &m) { m.SetHost(" mail.example "); }, [](const TKSSMTPEmail &m) { return m.Host(); },
         "mail.example", false},
        {"security 2 moves port 25 to 465", [](TKSSMTPEmail &m) { m.SetPort(25); },
         [](TKSSMTPEmail &m) { m.SetSecureConnectionType(2); },
         [&](const TKSSMTPEmail &m) { return number(m.SecureConnectionType()) + '/' + number(m.Port()); }, "2/465",
         true},
        {"security 0 moves port 465 back to 25",
         [](TKSSMTPEmail &m) {
             m.SetSecureConnectionType(2);
             // The port is set explicitly, so the case does not depend on the port a new object
             // starts with.
             m.SetPort(465);
         },
         [](TKSSMTPEmail &m) { m.SetSecureConnectionType(0); },
         [&](const TKSSMTPEmail &m) { return number(m.SecureConnectionType()) + '/' + number(m.Port()); }, "0/25",
         true},
        {"port 587 is never changed", [](TKSSMTPEmail &m) { m.SetPort(587); },
         [](TKSSMTPEmail &m) { m.SetSecureConnectionType(3); },
         [&](const TKSSMTPEmail &m) { return number(m.SecureConnectionType()) + '/' + number(m.Port()); }, "3/587",
         true},
        {"security 5 is none", [](TKSSMTPEmail &m) { m.SetSecureConnectionType(1); },
         [](TKSSMTPEmail &m) { m.SetSecureConnectionType(5); },
         [&](const TKSSMTPEmail &m) { return number(m.SecureConnectionType()); }, "0", true},
        {"same content type", {}, [](TKSSMTPEmail &m) { m.SetKSContentType(TKSContentType::PlainText); },
         [&](const TKSSMTPEmail &m) { return number(int(m.KSContentType())); }, "0", false},
        {"a list line marks", {}, [](TKSSMTPEmail &m) { m.ToAddresses().Add("a@b.example"); },
         [](const TKSSMTPEmail &) { return QString(); }, "", true},
        {"reading a list does not mark", {}, [](TKSSMTPEmail &m) { (void)m.CalendarBody().Count(); },
         [](const TKSSMTPEmail &) { return QString(); }, "", false},
    };
    for (const Case &c : cases) {
        TKSSMTPEmail mail(nullptr);
        // Calling an empty std::function throws std::bad_function_call, so cases without a
        // preparation are skipped here.
        if (c.before)
            c.before(mail);
        // Has to stand between the preparation and the change: without it, the mark set by the
        // preparation would still be there and the cases expecting false would fail.
        mail.Reset();
        c.set(mail);
        EXPECT_EQ(c.read(mail), c.expected) << c.what;
        EXPECT_EQ(mail.DataModified(), c.modified) << c.what;
    }
}

TEST(KSEmailSetters, reset_empties_every_list_and_sets_five_retries_and_normal_priority)
{
    TKSSMTPEmail mail(nullptr);
    // Read before any Reset: a new object starts with 0 retries, and the 5 expected further down
    // comes from Reset alone.
    EXPECT_EQ(mail.RetryCount(), 0) << "a new object";
    mail.SetPriority(0);
    mail.SetSubject("Kept");
    // Every list gets a line first, since an empty list after Reset would prove nothing if it had
    // been empty before.
    for (TKSEmailLines *list : {&mail.ToAddresses(), &mail.CCAddress(), &mail.BCCAddress(), &mail.Body(),
                                &mail.CalendarBody(), &mail.HTMLBody(), &mail.Attachments()})
        list->Add("line");
    mail.HMTLImageList().Add(std::make_unique<THMTLImage>());
    mail.Reset();
    for (TKSEmailLines *list : {&mail.ToAddresses(), &mail.CCAddress(), &mail.BCCAddress(), &mail.Body(),
                                &mail.CalendarBody(), &mail.HTMLBody(), &mail.Attachments()})
        EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(mail.HMTLImageList().Count(), 0);
    EXPECT_EQ(mail.RetryCount(), 5);
    EXPECT_EQ(mail.Priority(), 2);
    // The subject is not part of what Reset clears, so reusing an object for another message means
    // setting a new subject.
    EXPECT_EQ(mail.Subject(), "Kept");
    EXPECT_FALSE(mail.DataModified());
    EXPECT_EQ(mail.Title(), "SMTP");
    EXPECT_TRUE(mail.HTMLEnabled() && mail.CalendarBodyEnabled() && mail.CIDRequiredForImageLinks());
}

TEST(KSEmailSetters, logging_needs_a_log_file_first)
{
    TKSSMTPEmail mail(nullptr);
    try {
        mail.SetEnableLogging(true);
        // Reached only if the setter did not raise. The handler then has nothing to catch, and
        // without this line the missing error would go unnoticed.
        ADD_FAILURE() << "logging went on without a file";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "LogFile must be set prior to Enabling Log");
    }
    // The refused call must leave the flag off, not merely raise after switching it on.
    EXPECT_FALSE(mail.EnableLogging());
}

TEST(KSEmailSetters, an_image_path_names_its_file)
{
    THMTLImage image;
    image.SetStoredPathName("/tmp/pictures/logo.png");
    EXPECT_EQ(image.Filename(), "logo.png");
    EXPECT_EQ(PassFailText(true), "(PASSED)");
    EXPECT_EQ(PassFailText(false), "(FAILED)");
}

TEST(NormalizeAddressList, makes_one_line_with_single_separators)
{
    const struct
    {
        const char *text;
        const char *separator;
        const char *expected;
    } cases[] = {
        {"a@x.example\r\nb@x.example\r\n", ",", "a@x.example,b@x.example"},
        {"a@x.example\r\nb@x.example\r\n", ";", "a@x.example;b@x.example"},
        {"a@x.example; b@x.example", ",", "a@x.example, b@x.example"},
        {"a@x.example,,,b@x.example", ",", "a@x.example,b@x.example"},
        {",,,", ",", ""},
        {"  a@x.example\tb@x.example;\rc@x.example, ", ",", "a@x.example,b@x.example,c@x.example"},
        {"a@x.example ,", ",", "a@x.example "},
        {"a@x.example;;;;b@x.example;", ";", "a@x.example;b@x.example"},
        {"", ",", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeAddressList(c.text, c.separator), c.expected) << c.text;
}

TEST(KSEmailFailures, only_a_refusal_of_the_server_concerns_one_message_alone)
{
    const TKSSMTPEmail mail(nullptr);
    // Names are compared without regard to case or outer blanks, but otherwise in full: SmtpError
    // does not pass for SmtpReplyError, and an empty name is not ignored.
    const struct
    {
        const char *name;
        bool ignored;
    } names[] = {{"SmtpReplyError", true}, {" smtpreplyerror ", true}, {"SmtpError", false}, {"Exception", false},
                 {"", false}};
    for (const auto &n : names)
        EXPECT_EQ(mail.ExceptionNameCanBeIgnored(n.name), n.ignored) << n.name;
    EXPECT_TRUE(mail.ExceptionCanBeIgnored(SmtpReplyError(SmtpStage::Send, 550, "relay denied")));
    // Ties the two ways of asking together: the class name taken from a real error must equal the
    // name the transport compares with, or a refusal passed on by name would be judged differently
    // from the error itself.
    EXPECT_EQ(TKSCustomEmail::ExceptionClassName(SmtpReplyError(SmtpStage::Send, 550, {})),
              TKSSMTPEmail::ReplyErrorClassName());
    // A failed connection would hit the next message as well, so unlike the 550 reply above it
    // cannot be ignored.
    EXPECT_FALSE(mail.ExceptionCanBeIgnored(SmtpError(SmtpStage::Connect, "refused")));
}
