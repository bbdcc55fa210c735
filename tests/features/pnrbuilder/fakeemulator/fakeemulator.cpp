// A scripted Teskar terminal interface. fakeEmulatorScript sets, one "name=value" per line:
//   connect, lock, send, receive, unlock, disconnect: comma lists of result codes, taken one per call
//   (the last one repeats);
//   answers: the answers of receiveMsg, separated by "|", taken one per call (the last one repeats).
// fakeEmulatorCalls answers every call since the script, one per line.
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// State shared by the exported functions: the scripted values by name, how many of each were
// taken, and the record.
struct Script
{
    std::map<std::string, std::vector<std::string>> values;
    std::map<std::string, std::size_t> used;
    std::string calls;

    // Takes the next scripted value for a name. With connect=3,3,12 the calls get 3, 3, 12 and
    // then 12 again, because the index is held at the last element while the counter goes on. A
    // name that is absent or has an empty list gives the fallback and counts nothing.
    std::string next(const std::string &name, const std::string &fallback)
    {
        const auto found = values.find(name);
        if (found == values.end() || found->second.empty())
            return fallback;
        std::size_t &index = used[name];
        const std::string &value = found->second[std::min(index, found->second.size() - 1)];
        ++index;
        return value;
    }
    // Scripted codes must be decimal numbers, since std::stoi throws on other text.
    int code(const std::string &name, int fallback) { return std::stoi(next(name, std::to_string(fallback))); }
    void record(const std::string &call) { calls += call + "\n"; }
};

// A function-local static is built on first use and lasts until the library is unloaded, so
// someone must keep the library open to read the record afterwards.
Script &script()
{
    static Script s;
    return s;
}

// Empty parts in the middle are kept, but an empty text gives no parts at all and a trailing
// separator adds none, as std::getline finds nothing more to read.
std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// Building a std::string from a null pointer is undefined, so a null argument is recorded as a
// visible word.
std::string text(const char *value)
{
    return value ? value : "(null)";
}

} // namespace

extern "C" {

void fakeEmulatorScript(const char *lines)
{
    // Assigning a fresh Script drops the values, the counters and the record together, so no case
    // inherits anything from the one before.
    script() = Script{};
    for (const std::string &line : split(lines, '\n')) {
        // The line is cut at its first equals sign, so a value may contain more of them. Lines
        // without one are skipped, and a repeated name keeps its last value.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = line.substr(0, eq);
        script().values[name] = split(line.substr(eq + 1), name == "answers" ? '|' : ',');
    }
}

const char *fakeEmulatorCalls()
{
    // The pointer stays valid only until the next recorded call or script, so the caller has to
    // copy the text straight away.
    return script().calls.c_str();
}

int clientConnect(const char *company, const char *account, const char *product, const char *version,
                  const char *key, int keyLength, int zero, int *out)
{
    script().record("clientConnect(" + text(company) + "|" + text(account) + "|" + text(product) + "|"
                    + text(version) + "|" + text(key) + "|" + std::to_string(keyLength) + "|"
                    + std::to_string(zero) + ")");
    // The output is set even when the scripted code is a refusal, so success shows only in the
    // return value.
    if (out)
        *out = 1;
    return script().code("connect", 0);
}

int clientDisconnect()
{
    script().record("clientDisconnect");
    return script().code("disconnect", 0);
}

int configureLogging(const char *path, int level)
{
    // The folder is the test's own home; the file name is what matters.
    const std::string file = text(path);
    // Just the part after the last slash is recorded, so the expected text does not depend on the
    // temporary folder. A name without a slash is kept whole.
    const std::size_t slash = file.find_last_of('/');
    script().record("configureLogging(" + (slash == std::string::npos ? file : file.substr(slash + 1)) + "|"
                    + std::to_string(level) + ")");
    return 0;
}

// The callback is run here, once, and the record says "callback" only if it was given and returned
// 0; otherwise it says "none".
int lockSession(int (*callback)())
{
    script().record(std::string("lockSession(") + (callback && callback() == 0 ? "callback" : "none") + ")");
    return script().code("lock", 5001);
}

int unlockSession(int (*callback)())
{
    script().record(std::string("unlockSession(") + (callback && callback() == 0 ? "callback" : "none") + ")");
    return script().code("unlock", 5011);
}

#ifndef FAKE_EMULATOR_WITHOUT_SENDMSG
// Leaving this export out yields a library that opens but lacks one entry point, which is what the
// incomplete-library test needs.
int sendMsg(const char *message, int length)
{
    script().record("sendMsg(" + text(message) + "|" + std::to_string(length) + ")");
    return script().code("send", 5021);
}
#endif

int receiveMsg(char *buffer, int size, int *length, char *first, char *second, int timeout)
{
    script().record("receiveMsg(" + std::to_string(size) + "|" + std::to_string(timeout) + ")");
    (void)first;
    (void)second;
    const std::string answer = script().next("answers", "OK");
    // strncpy fills the rest of its count with zeros, so size - 1 bytes are written however short
    // the answer is; the buffer must really be as large as stated.
    std::strncpy(buffer, answer.c_str(), std::size_t(size) - 1);
    if (length)
        *length = int(answer.size());
    // The code is scripted apart from the answer, so receive=9 still fills the buffer and uses up
    // one answer.
    return script().code("receive", 5031);
}

// The functions from here on answer 0 and are not recorded, so a call to one of them does not show
// up in the record.
int getApiState() { return 0; }
int setLoggingLevel(int) { return 0; }
int beginTeskarTrafficListener_stdcall() { return 0; }
int endTeskarTrafficListener_stdcall() { return 0; }
int sendCommandToHost() { return 0; }
int sendCommandToHost1() { return 0; }
int sendCommandToHost2() { return 0; }
int sendCommandToEmulator() { return 0; }
int sendMessageToEmulator() { return 0; }
int sendReceiveMsg() { return 0; }
int registerTeskarMarkup_stdcall() { return 0; }
int unRegisterTeskarMarkup() { return 0; }

} // extern "C"
