/*
 * Builds the replies the running application sends and decodes them again on the calling side.
 * Each reply builder has a decoder that reverses it, and done covers replies that carry nothing.
 * Decoders turn this interface's error names back into the matching outcome or failure. They check
 * a plain reply's argument count and types with shaped, and report notUnderstood for any shape or
 * outcome word they do not recognise. Argument order is fixed by the builders, so a builder and
 * its decoder must change together.
 */
#include "bus/AutomationCodec.h"

#include "bus/AutomationBus.h"
#include "bus/DockEntityMarshalling.h"
#include "core/json/LibraryCodec.h"

#include <QDBusError>
#include <QDBusMetaType>

namespace moorvane {

// The sentence for any reply whose shape or outcome word this side does not recognise.
const QString AutomationCodec::notUnderstood = QStringLiteral(
    "The running Moorvane answered with something this command does not understand.");

namespace {

bool isError(const QDBusMessage &reply) {
    return reply.type() == QDBusMessage::ErrorMessage;
}

// Whether an answer has the shape the interface gives it: so many arguments, of these types.
bool shaped(const QDBusMessage &reply, std::initializer_list<QMetaType::Type> types) {
    const QList<QVariant> arguments = reply.arguments();
    // An error reply fails even when its arguments match, and a wrong count fails before any type
    // is checked.
    if (reply.type() != QDBusMessage::ReplyMessage || arguments.size() != qsizetype(types.size())) {
        return false;
    }
    qsizetype index = 0;
    for (const QMetaType::Type type : types) {
        // Types are compared by exact id, so an Int where a String belongs fails, and no
        // conversion is tried.
        if (arguments.at(index++).metaType().id() != type) {
            return false;
        }
    }
    return true;
}

QString text(const QDBusMessage &reply, qsizetype index) {
    // value() gives an empty QVariant past the end, so a missing argument reads as an empty
    // string.
    return reply.arguments().value(index).toString();
}

DockEntity entityAt(const QDBusMessage &reply, qsizetype index) {
    // An id text that is not a UUID becomes a null QUuid rather than a failure; the name is read
    // from the next argument.
    return {LibraryCodec::parseUuid(text(reply, index)).value_or(QUuid()), text(reply, index + 1)};
}

} // namespace

QString AutomationCodec::errorText(const QDBusMessage &reply) {
    // Falls back to the error's name, e.g. app.moorvane.Moorvane.Error.Failed, when the error
    // carries no message.
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

QDBusMessage AutomationCodec::missingReply(const QDBusMessage &call, const QString &message) {
    return call.createErrorReply(AutomationBus::missingError, message);
}

QDBusMessage AutomationCodec::failedReply(const QDBusMessage &call, const QString &message) {
    return call.createErrorReply(AutomationBus::failedError, message);
}

QDBusMessage AutomationCodec::switchReply(const QDBusMessage &call, const SwitchOutcome &outcome,
                                          bool withDock) {
    // Switched, alreadyActive and unrecorded are sent as replies; missing becomes the Missing
    // error, and busy and failed both become Failed.
    switch (outcome.kind()) {
    case SwitchOutcome::Kind::switched:
    case SwitchOutcome::Kind::alreadyActive:
    case SwitchOutcome::Kind::unrecorded: {
        // The order is the outcome word, then the id and name when withDock, then the message:
        // four strings with a dock, two without.
        QVariantList values{AutomationBus::outcomeName(outcome.kind())};
        if (withDock) {
            // An outcome with no dock still sends an id and a name, those of a default DockEntity,
            // so the reply keeps its four-string shape.
            const DockEntity dock = outcome.dock().value_or(DockEntity{});
            values << LibraryCodec::formatUuid(dock.id) << dock.name;
        }
        values << outcome.message();
        return call.createReply(values);
    }
    case SwitchOutcome::Kind::missing:
        return missingReply(call, outcome.message());
    case SwitchOutcome::Kind::busy:
    case SwitchOutcome::Kind::failed:
        break;
    }
    return failedReply(call, outcome.message());
}

SwitchOutcome AutomationCodec::switchOutcome(const QDBusMessage &reply,
                                             const std::optional<DockEntity> &dock, bool withDock) {
    using Kind = SwitchOutcome::Kind;
    // Error names this interface defines come back as their kinds, with the error's text as the
    // message.
    if (isError(reply)) {
        if (reply.errorName() == AutomationBus::missingError) {
            return SwitchOutcome::reported(Kind::missing, reply.errorMessage(), dock);
        }
        if (reply.errorName() == AutomationBus::failedError) {
            return SwitchOutcome::reported(Kind::failed, reply.errorMessage(), dock);
        }
        if (reply.errorName() == AutomationBus::unrecordedError) {
            return SwitchOutcome::reported(Kind::unrecorded, reply.errorMessage(), dock);
        }
        // An InvalidSignature error is reported as notUnderstood; any other error keeps its own
        // text.
        const bool misshapen =
            reply.errorName() == QDBusError::errorString(QDBusError::InvalidSignature);
        return SwitchOutcome::reported(Kind::failed, misshapen ? notUnderstood : errorText(reply),
                                       dock);
    }
    const bool wellShaped = withDock ? shaped(reply, {QMetaType::QString, QMetaType::QString,
                                                      QMetaType::QString, QMetaType::QString})
                                     : shaped(reply, {QMetaType::QString, QMetaType::QString});
    // The first argument is looked up only when the whole shape matches.
    const std::optional<Kind> kind =
        wellShaped ? AutomationBus::outcomeKind(text(reply, 0)) : std::nullopt;
    // A nullopt kind compares unequal to all three, so an unknown word ends here, and so does
    // "failed", which switchReply never sends as a plain reply.
    if (kind != Kind::switched && kind != Kind::alreadyActive && kind != Kind::unrecorded) {
        return SwitchOutcome::reported(Kind::failed, notUnderstood, dock);
    }
    // Every switch answers last with what the check after the Dock's restart found.
    return SwitchOutcome::reported(*kind, text(reply, withDock ? 3 : 1),
                                   withDock ? entityAt(reply, 1) : dock);
}

QDBusMessage AutomationCodec::namedSwitchReply(const QDBusMessage &call,
                                               const DockReference::Switch &named) {
    // A resolved name always answers with the dock included, so namedSwitch decodes four strings.
    if (named.outcome) {
        return switchReply(call, *named.outcome, true);
    }
    // Without an outcome, an ambiguous name gets its own error, and any other unresolved name is
    // Missing.
    if (named.resolution.problem == DockReference::Resolution::Problem::ambiguous) {
        return call.createErrorReply(AutomationBus::ambiguousError, named.resolution.message);
    }
    return missingReply(call, named.resolution.message);
}

DockReference::Switch AutomationCodec::namedSwitch(const QDBusMessage &reply) {
    using Problem = DockReference::Resolution::Problem;
    // The two name errors are caught before switchOutcome, which would otherwise turn Missing into
    // a switch outcome instead of an unknown name.
    if (isError(reply) && reply.errorName() == AutomationBus::ambiguousError) {
        return {{std::nullopt, Problem::ambiguous, reply.errorMessage()}, std::nullopt};
    }
    if (isError(reply) && reply.errorName() == AutomationBus::missingError) {
        return {{std::nullopt, Problem::unknown, reply.errorMessage()}, std::nullopt};
    }
    const SwitchOutcome outcome = switchOutcome(reply, std::nullopt, true);
    // The resolved dock is kept only when the outcome succeeded; the resolution reports no problem
    // either way.
    return {{outcome.succeeded() ? outcome.dock() : std::nullopt, Problem::none, {}}, outcome};
}

QDBusMessage AutomationCodec::focusReply(const QDBusMessage &call, const SwitchOutcome &outcome,
                                         bool ending) {
    // Missing while a Focus ends means there is nothing to return to: it is sent as two empty
    // strings, which focusOutcome reads as nothing to report.
    if (outcome.kind() == SwitchOutcome::Kind::missing) {
        // Nothing to return to, or a dock deleted since: nothing to do.
        if (ending) {
            return call.createReply({QString(), QString()});
        }
        return missingReply(call, outcome.message());
    }
    // A Focus never fails: a failed apply is told, not raised.
    return call.createReply({AutomationBus::outcomeName(outcome.kind()), outcome.message()});
}

std::optional<SwitchOutcome> AutomationCodec::focusOutcome(const QDBusMessage &reply) {
    // Only a well-shaped two-string reply is checked for the two cases switchOutcome would
    // misread: an empty word and the word failed.
    if (shaped(reply, {QMetaType::QString, QMetaType::QString})) {
        const QString outcome = text(reply, 0);
        if (outcome.isEmpty()) {
            return std::nullopt;
        }
        // A failed apply arrives as a plain reply with the word failed and is read here, because
        // switchOutcome would call it not understood.
        if (AutomationBus::outcomeKind(outcome) == SwitchOutcome::Kind::failed) {
            return SwitchOutcome::reported(SwitchOutcome::Kind::failed, text(reply, 1),
                                           std::nullopt);
        }
    }
    // Everything else, errors included, goes through the plain switch decoding without a dock.
    return switchOutcome(reply, std::nullopt, false);
}

QDBusMessage AutomationCodec::captureReply(const QDBusMessage &call,
                                           const StoreResult<CapturedDock> &captured) {
    if (!captured.ok()) {
        return failedReply(call, captured.error());
    }
    const CapturedDock &dock = captured.value();
    // Three arguments: the id, the name, and the tile count cast to int.
    return call.createReply(
        {LibraryCodec::formatUuid(dock.dock.id), dock.dock.name, static_cast<int>(dock.tileCount)});
}

StoreResult<CapturedDock> AutomationCodec::capturedDock(const QDBusMessage &reply) {
    if (isError(reply)) {
        return StoreResult<CapturedDock>::failure(errorText(reply));
    }
    // The tile count must arrive as an Int, matching the cast in captureReply.
    if (!shaped(reply, {QMetaType::QString, QMetaType::QString, QMetaType::Int})) {
        return StoreResult<CapturedDock>::failure(notUnderstood);
    }
    return StoreResult<CapturedDock>::success(
        {entityAt(reply, 0), reply.arguments().at(2).toInt()});
}

QDBusMessage AutomationCodec::restoreReply(const QDBusMessage &call, const SwitchOutcome &outcome) {
    // Unrecorded goes out as its own error even though the backup was put back, so the caller can
    // tell it apart from a failure.
    if (outcome.kind() == SwitchOutcome::Kind::unrecorded) {
        return call.createErrorReply(AutomationBus::unrecordedError, outcome.message());
    }
    if (!outcome.succeeded()) {
        // A failure sends reason(), not message().
        return failedReply(call, outcome.reason());
    }
    const std::optional<DockEntity> &dock = outcome.dock();
    // The order is reason, id, name, backup; with no dock, the id and name go as empty strings so
    // there are still four arguments.
    return call.createReply({outcome.reason(),
                             dock ? LibraryCodec::formatUuid(dock->id) : QString(),
                             dock ? dock->name : QString(), outcome.backup()});
}

StoreResult<RestoredBackup> AutomationCodec::restoredBackup(const QDBusMessage &reply,
                                                            const QString &asked) {
    // Decoded as a success without a dock; the backup the caller asked for fills the first field,
    // since the error carries no backup name.
    if (isError(reply) && reply.errorName() == AutomationBus::unrecordedError) {
        // The backup is back on the Dock; only the library could not record it.
        return StoreResult<RestoredBackup>::success(
            {asked, std::nullopt, reply.errorMessage(), false});
    }
    if (isError(reply)) {
        return StoreResult<RestoredBackup>::failure(errorText(reply));
    }
    if (!shaped(reply,
                {QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString})) {
        return StoreResult<RestoredBackup>::failure(notUnderstood);
    }
    // An empty id: the restored layout is none of the docks.
    std::optional<DockEntity> dock;
    // The empty id sent for no dock fails parseUuid, so dock stays empty.
    if (LibraryCodec::parseUuid(text(reply, 1))) {
        dock = entityAt(reply, 1);
    }
    // The fields are filled in a different order from the wire: the fourth argument goes first,
    // the dock second and the first argument third.
    return StoreResult<RestoredBackup>::success({text(reply, 3), dock, text(reply, 0)});
}

QDBusMessage AutomationCodec::docksReply(const QDBusMessage &call,
                                         const StoreResult<QList<DockEntity>> &docks) {
    if (!docks.ok()) {
        return failedReply(call, docks.error());
    }
    return call.createReply(QVariant::fromValue(docks.value()));
}

StoreResult<QList<DockEntity>> AutomationCodec::docks(const QDBusMessage &reply) {
    if (isError(reply)) {
        return StoreResult<QList<DockEntity>>::failure(errorText(reply));
    }
    if (reply.arguments().size() != 1) {
        return StoreResult<QList<DockEntity>>::failure(notUnderstood);
    }
    // Over the bus the list arrives still marshalled; built here, it is the list itself.
    const QVariant &argument = reply.arguments().constFirst();
    // The argument is a QDBusArgument when the reply came over the bus, or the list itself when
    // the reply was built in this process and never sent; qdbus_cast reads both.
    if (argument.metaType() != QMetaType::fromType<QDBusArgument>() &&
        argument.metaType() != QMetaType::fromType<QList<DockEntity>>()) {
        return StoreResult<QList<DockEntity>>::failure(notUnderstood);
    }
    return StoreResult<QList<DockEntity>>::success(qdbus_cast<QList<DockEntity>>(argument));
}

StoreResult<> AutomationCodec::done(const QDBusMessage &reply) {
    // Any reply that is not an error counts as success, whatever arguments it carries.
    return isError(reply) ? StoreResult<>::failure(errorText(reply)) : StoreResult<>::success();
}

} // namespace moorvane
