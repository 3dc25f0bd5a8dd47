/*
 * Splits a line into classified tokens with a state machine: the current state and the class of
 * the unit at pos select a table cell, whose action starts, extends, ends or rejects the token.
 * StartLine has to supply the line first; each NextToken then returns the pushed-back token or
 * scans on from where the last scan stopped. Writable units get a NUL behind the token, which is
 * undone if the token grows again; const units stay untouched and only the length bounds the
 * token.
 */
#include "core/parse/TokParserBase.h"

namespace {

unsigned UnitValue(wchar_t unit) {
    return unit;
}

// Plain char may be signed: without the cast byte 0xC3 would become 4294967235 instead of 195.
unsigned UnitValue(char byte) {
    return static_cast<unsigned char>(byte);
}

} // namespace

template <class Unit> bool CTokParserBase<Unit>::IsBlankLine() {
    if (!NextToken())
        return true;
    // The token found stays current and is handed out again by the next NextToken, so the test
    // consumes nothing.
    pushedBack = true;
    return false;
}

template <class Unit> bool CTokParserBase<Unit>::NextToken() {
    if (pushedBack) {
        pushedBack = false;
        return tokenType != TokenKind::None;
    }
    return Scan();
}

template <class Unit> bool CTokParserBase<Unit>::UngetToken() {
    if (pushedBack)
        return false;
    pushedBack = true;
    return true;
}

template <class Unit> void CTokParserBase<Unit>::StartLine(Unit* text, int length) {
    pos = text;
    remaining = length;
    state = ScanState::LineStart;
    tokenIndex = -1;
    pushedBack = false;
    ClearToken();
}

template <class Unit> void CTokParserBase<Unit>::ClearToken() {
    tokenType = TokenKind::None;
    tokenLength = 0;
    tokenStart = nullptr;
    badChar = nullptr;
    terminator = nullptr;
}

template <class Unit> CharClass::Value CTokParserBase<Unit>::ClassAtPos() const {
    return remaining > 0 ? classes.ClassOf(UnitValue(*pos)) : CharClass::End;
}

template <class Unit> void CTokParserBase<Unit>::Advance() {
    if (remaining > 0) {
        ++pos;
        --remaining;
    }
}

template <class Unit> void CTokParserBase<Unit>::Terminate() {
    if constexpr (!std::is_const_v<Unit>) {
        // At the line's end pos is one past its last unit, so a writable line needs room for one
        // more.
        replaced = *pos;
        terminator = pos;
        *pos = 0;
    }
}

template <class Unit> void CTokParserBase<Unit>::Reopen(bool asSpace) {
    if constexpr (!std::is_const_v<Unit>) {
        if (terminator)
            *terminator = asSpace ? L' ' : replaced;
    }
    terminator = nullptr;
}

template <class Unit> void CTokParserBase<Unit>::AssignKind(int kind) {
    if (kind == TokenKind::NotApplicable) {
        bool na = tokenLength == 3 && (tokenStart[0] == 'n' || tokenStart[0] == 'N') &&
                  (tokenStart[2] == 'a' || tokenStart[2] == 'A');
        kind = na ? TokenKind::NotApplicable : TokenKind::Text;
    }
    tokenType = kind;
    // An empty token starts where it ends, so that its text is the empty text.
    if (!tokenStart) {
        tokenStart = pos;
        tokenLength = 0;
    }
    Terminate();
}

template <class Unit> void CTokParserBase<Unit>::MarkBad() {
    if (!tokenStart)
        tokenStart = pos;
    // The token now runs on over the end of its first part, so that its text shows the whole run.
    Reopen(false);
    tokenLength = static_cast<int>(pos - tokenStart) + 1;
    badChar = pos;
    state = ScanState::BadText;
}

template <class Unit> bool CTokParserBase<Unit>::Scan() {
    ++tokenIndex;
    ClearToken();
    bool ended = false;
    while (!ended && state != ScanState::LineDone) {
        CharClass::Value charClass = ClassAtPos();
        // The low byte of a cell is the next state, the high byte the action; an action without a
        // case of its own is a token kind.
        std::uint16_t cell = g_ScannerTable[state * CharClass::Count + charClass];
        state = cell & 0xFF;
        switch (int action = cell >> 8) {
        case ScanAction::StartToken:
            tokenStart = pos;
            tokenLength = 1;
            break;
        case ScanAction::AddChar:
            if (!tokenStart)
                tokenStart = pos;
            tokenLength = static_cast<int>(pos - tokenStart) + 1;
            break;
        case ScanAction::ConsumeAndEnd:
            ended = true;
            break;
        case ScanAction::Join:
            if (tokenLength == 0)
                tokenStart = pos;
            else
                Reopen(true);
            tokenLength = static_cast<int>(pos - tokenStart) + 1;
            break;
        case ScanAction::CloseCommentDirective:
        case ScanAction::CloseDirective:
            if (tokenLength <= 1) {
                MarkBad();
                break;
            }
            // Drops the mark before the name: the 5 units of "@name" become the 4 of "name". A
            // mark with no name behind it went to MarkBad above.
            ++tokenStart;
            --tokenLength;
            tokenType = action;
            Terminate();
            ended = true;
            break;
        case ScanAction::BadChar:
            MarkBad();
            break;
        case ScanAction::Nothing:
            break;
        default:
            AssignKind(action);
            // Without a delimiter the scan runs on behind the finished token, so that a later Join
            // or BadChar can still extend it.
            ended = charClass == CharClass::Delimiter;
            break;
        }
        Advance();
    }
    if (tokenType != TokenKind::None)
        return true;
    // No token was found, so the count goes back: after two tokens the index stays 1.
    --tokenIndex;
    return false;
}

// The member bodies are visible only here, so a further Unit type needs its own instantiation.
template class CTokParserBase<wchar_t>;
template class CTokParserBase<const char>;
