// Dutch edition.
#include "HFastResourceStrings.h"

namespace hf::rs {

// Each name in this block is also defined under the same name in hf::rs by the English and French
// editions, and each value views a whole string literal that lasts for the program. The few
// non-ASCII letters, such as ë, are stored in the narrow execution character set chosen when
// compiling, which decides their bytes and size().
const std::string_view WindowTitle = "Hookfast v2.6 Freeware voor FS2004/X";
const std::string_view VerticalToolbar = "Verticale Werkbalk";
// The backslash escapes store plain double quotes around the quoted word.
const std::string_view ShowDisabledReminders = "Toon \"Uitgeschakeld\" herinneringen";
const std::string_view ResetProgramAndConnection = "Programma en Verbinding opnieuw instellen";
// The ampersands stand before V, B, P and T in the four tab captions, and the surrounding spaces
// count in size().
const std::string_view TabFlightStatus = "  &VLUCHTSTATUS  ";
const std::string_view TabFuelTransfers = " &BRANDSTOFTRANSFERS ";
const std::string_view TabOptions = "  O&PTIES  ";
const std::string_view TabKeystrokes = " &TOETSAANSLAGEN ";
const std::string_view ManualOverrideDisable = "Handmatig opheffen -- programma uitschakelen";
const std::string_view PressToReenable = "Druk om het programma OPNIEUW IN TE SCHAKELEN";

const std::string_view FlightStatusCaption = "Vluchtstatus:";
const std::string_view CatArmStatusCaption = "Katapultstatus:";
const std::string_view TailhookStatusCaption = "Vanghaakstatus:";
const std::string_view CatchCheckingCaption = "Kabelvangst controle:";
const std::string_view CablesCaught = "Kabels werden GEVANGEN.";
const std::string_view StatusActive = "ACTIEF";
const std::string_view StatusNotNeeded = "NIET NODIG";
const std::string_view StatusLanded = "GELAND";
const std::string_view StatusFlying = "Vliegen";
const std::string_view StatusCrashed = "NEERGESTORT";
const std::string_view CatapultArmed = "KATAPULT OPGESPANNEN";
const std::string_view CatapultDisarmed = "Katapult ontspannen";
const std::string_view TailhookDown = "Vanghaak is UITGEKLAPT";
const std::string_view TailhookUp = "Vanghaak is INGEKLAPT";
// Ends in a colon and a space, and NearestCablesAnnounce opens a parenthesis it never closes.
// RwyHdg repeats the words inside that parenthesis.
const std::string_view NearestCablesLabel = "Dichtstbijzijnde kabels: ";
const std::string_view NearestCablesAnnounce = "Dichtstbijzijnde kabels: (baan koers ";
const std::string_view RwyHdg = "baan koers";
const std::string_view NearestCablesError =
    "Fout: kan de dichtstbijzijnde kabels niet vinden. Bugrapport verzenden.";
// CurrentMagVar and CableZonesCount end in a space, and DegUnit starts with one, so a number can
// sit directly next to either.
const std::string_view CurrentMagVar = "Huidige magnetische variatie: ";
const std::string_view DegUnit = " graden";
const std::string_view CableZonesCount = "# kabelzones: ";
// OutOf has no spaces of its own, so spacing around it comes from the text it is joined with.
const std::string_view OutOf = "van";

const std::string_view TransferRateCaption = " Transfersnelheid ";
// Both rate labels are identical to the English values.
const std::string_view Rate500 = "500 GPM (drogue)";
const std::string_view Rate1200 = "1200 GPM (boom)";

const std::string_view CatapultCutoffCaption = "Katapultbegrenzing (knopen):";
const std::string_view CatHoldFactorCaption = "Katapult houdfactor:";
const std::string_view AccelFactorCaption = "Versnellingsfactor:";
const std::string_view DecelFactorCaption = "Vertragingsfactor:";
const std::string_view TimingGranularityCaption = "Tijdsresolutie:";
const std::string_view AccelDecelCaption = "Versn./Vertr.";
// Padded with two spaces on each side, and the padding counts in size().
const std::string_view KeyComboCaption = "  Speciale Toetsencombinatie voor alle toetsaanslagen:  ";
// Both combinations keep the English placeholder text. KeyPrefixShift and KeyPrefixShiftCtrl below
// hold the same prefixes without it.
const std::string_view KeyComboShift = "SHIFT+<key>";
const std::string_view KeyComboShiftCtrl = "SHIFT+CTRL+<key>";
const std::string_view AutoCatArming = "Automatisch katapult opspannen";
const std::string_view ShowCatArmMsgs = "Toon katapult opspan/ontspan berichten";
const std::string_view CatSmoke = "Vliegtuigrook gebruiken bij katapultstart";
// Escaped quotes store plain double quotes around the quoted phrase.
const std::string_view ShowTrappingActiveMsg = "Toon \"Overlapping actief\" bericht";
const std::string_view DetectTailhook = "Vallen detecteren wanneer haak is uitgeklapt";
const std::string_view DamageSounds = "Gevechtsschade geluiden afspelen";
const std::string_view OpsSounds = "Dekgeluiden afspelen";
const std::string_view SpecialSoundHandling = "Speciale geluidsbehandeling";
const std::string_view AddLateralVelocity = "Zijdelingse snelheid toevoegen";
const std::string_view WhenTrappingAnywhere = "bij overal vangen";

const std::string_view KeyPrefixShift = "SHIFT+";
const std::string_view KeyPrefixShiftCtrl = "SHIFT+CTRL+";
// Each keystroke line is a key name, three spaces and a description. With the two-digit keys F10
// to F12 the description starts one character later.
const std::string_view KeyFuelLoad = "F5   Brandstof TANKEN Aan/Uit";
const std::string_view KeyFuelOffload = "F6   Brandstof AFTAPPEN Aan/Uit";
const std::string_view KeyFuelRate = "F7   Transfersnelheid wisselen";
const std::string_view KeyStatus = "F8   Statusbericht tonen";
const std::string_view KeyCatapult = "F9   Katapult Opspannen/Ontspannen";
const std::string_view KeyManualOverride = "F12   Programma Uitschakelen/Inschakelen";
const std::string_view KeyReset = "F11   Programma opnieuw instellen";
const std::string_view KeyTrapAnywhere = "F10   Overal vangen bij landing Aan/Uit";
const std::string_view KeyBattleDamage1 = "F1   Gevechtsschade niveau 1";
const std::string_view KeyBattleDamage2 = "F2   Gevechtsschade niveau 2";
const std::string_view KeyBattleDamage3 = "F3   Gevechtsschade niveau 3";
// SomeKeys, NotAvailable and AlreadyAllocated are bare lower-case fragments with no end
// punctuation.
const std::string_view SomeKeys = "sommige toetsen";
const std::string_view NotAvailable = "niet beschikbaar";
const std::string_view AlreadyAllocated = "reeds toegewezen";

const std::string_view ActManualOverride = "Handmatig opheffen";
const std::string_view ActShowStatus = "Status tonen";
const std::string_view ActCatapultArm = "Katapult Opspannen/Ontspannen";
const std::string_view ActFuelLoad = "Brandstof tanken";
const std::string_view ActFuelOffload = "Brandstof aftappen";
const std::string_view ActFuelRateToggle = "Transfersnelheid wisselen";
const std::string_view ActBattleDamage1 = "Gevechtsschade niveau 1";
const std::string_view ActBattleDamage2 = "Gevechtsschade niveau 2";
const std::string_view ActBattleDamage3 = "Gevechtsschade niveau 3";
// These short labels match the English values except TbCatapultArm. TbFuelOffload ends in two
// spaces, and TbManualOverride and the damage labels have none.
const std::string_view TbReset = "Rst ";
const std::string_view TbManualOverride = "MO";
const std::string_view TbShowStatus = "Stat ";
const std::string_view TbCatapultArm = "Kat ";
const std::string_view TbFuelLoad = "F+ ";
const std::string_view TbFuelOffload = "F-  ";
const std::string_view TbFuelRate = "FR ";
const std::string_view TbBattleDamage1 = "D1";
const std::string_view TbBattleDamage2 = "D2";
const std::string_view TbBattleDamage3 = "D3";

const std::string_view Dashes = " -- ";
const std::string_view IsFsRunning = "Wordt FS uitgevoerd?";
// Starts and ends with a space, and FsuipcVer starts with a comma and two spaces, so both sit
// between other text.
const std::string_view ConnectionStatus = " verbindingsstatus : ";
const std::string_view FsuipcVer = ",  FSUIPC Versie : ";
const std::string_view VersionPoint = ".";
const std::string_view OnlyFs2004X = "Programma werkt alleen met FS2004/X -- Verbinding afgebroken";
const std::string_view OnlyFsuipc283 =
    "Programma werkt alleen met FSUIPC 2.83 of hoger -- Verbinding afgebroken";
// ConnectedBut ends in three periods and no space. The messages after it each carry that opening
// in full rather than being built from it.
const std::string_view ConnectedBut = "Verbinding met FSUIPC OK, maar...";
const std::string_view NoDatFiles =
    "Verbinding met FSUIPC OK, maar...er werden geen .dat-bestanden gevonden.";
const std::string_view HookfastDatNotFound =
    "Verbinding met FSUIPC OK, maar...het bestand Hookfast.dat werd niet gevonden.";
// This is printf-style text with one %s conversion, so whatever formats it needs exactly one
// null-terminated string argument.
const std::string_view FolderUnreadable =
    "Verbinding met FSUIPC OK, maar...kan de map %s niet lezen -- Controleer of de map bestaat en of u leesrechten hebt.";
// Contains apostrophes, which need no escape inside a double-quoted literal.
const std::string_view DatNamesUnshown =
    "Verbinding met FSUIPC OK, maar...de namen van de .dat-bestanden gebruiken letters buiten de taal voor niet-Unicode-programma's -- Hernoem ze met de letters A tot Z.";
const std::string_view ProblemIni =
    "Verbinding met FSUIPC OK, maar...probleem bij laden/aanmaken van Hookfast.INI";
const std::string_view NoValidZones =
    "Gekozen .dat-bestand bevat geen geldige vangzones.  Programma gestopt.";
const std::string_view DatLoadException =
    "Fout opgetreden bij het laden van het .dat-bestand.  Programma gestopt.";
const std::string_view NotFound = "niet gevonden";
const std::string_view NotOpenableInFolder = "kan niet worden geopend -- hernoem de map";
const std::string_view SoundFilesFound = "Geluidsbestanden gevonden";
const std::string_view CatchSoundPlayed = "Kabelvangst geluid afgespeeld";
const std::string_view CatapultSoundPlayed = "Katapult geluid afgespeeld";

// LogHeader ends with a colon and a space, ready for text after it, and LogFailedZone starts with
// two spaces.
const std::string_view LogHeader = "HFast .dat laadfouten logboek voor bestand : ";
const std::string_view LogRunResetTime = "Start/Reset tijd: ";
const std::string_view LogFailedZone = "  -- Kan Zone # niet laden";
// LogTrailer1 has no end punctuation and LogTrailer2 starts in lower case, so the two read as one
// sentence.
const std::string_view LogTrailer1 =
    "Controleer of de mislukte zones alle vereiste gegevensvelden bevatten";
const std::string_view LogTrailer2 =
    "en of de waarden binnen de toegestane grenzen vallen.  Zie HFast*.txt.";

// Holds one %s conversion; the same rule applies to CannotCreateFile, whose %s sits inside escaped
// quotes.
const std::string_view UnableToWrite = "Kan niet schrijven naar %s";
const std::string_view CannotCreateFile =
    "Kan bestand \"%s\" niet maken -- Is het bestand of de map alleen-lezen?";
// The single quotes around %s are literal text; the decimal message follows the same pattern.
const std::string_view NotValidInteger = "'%s' is geen geldig geheel getal";
const std::string_view NotValidFloat = "'%s' is geen geldig decimaal getal";

const std::string_view HookfastEnabled = "Hookfast ingeschakeld";
const std::string_view HookfastDeactivated = "Hookfast uitgeschakeld";
const std::string_view DisabledWhileResetting = "HFast uitgeschakeld tijdens het opnieuw instellen";
const std::string_view ManuallyDisabled = "HFast werd handmatig uitgeschakeld";
const std::string_view TrappingActive = "OVERLAPPING ACTIEF";
// Starts in lower case with no leading space, so any spacing before it comes from the text placed
// ahead of it.
const std::string_view SecondsUntilCables = "seconden tot de kabels klaar zijn";
const std::string_view MovingCarrierTooClose =
    "Bewegende Schip Overlapping NIET ingeschakeld - Een vangzone is te nabijgelegen";
// Ends with a spaced double dash. The lower-case fragments from WontWorkHelicopters to
// NotStationary carry no dash or capital of their own.
const std::string_view CatNotArmed = "Katapult NIET opgespannen -- ";
const std::string_view CatNotArmedTooFar =
    "Katapult NIET opgespannen -- te ver van dichtstbijzijnde bekende kabels";
const std::string_view CatNotAvailable =
    "Katapult niet beschikbaar - HFast werd handmatig uitgeschakeld";
const std::string_view WontWorkHelicopters = "werkt niet met helikopters";
const std::string_view WontWorkTaildraggers = "werkt niet met staartwielvliegtuigen";
const std::string_view NotLandedState = "vliegtuig is niet geland";
const std::string_view CheckGear = "controleer landingsgestel en hendel";
const std::string_view ParkingBrakeNotSet = "parkeerrem is niet aangetrokken";
const std::string_view SlewMode = "slew-modus";
const std::string_view NotStationary = "staat niet stil";
const std::string_view FuelLoadNotAvailable =
    "Brandstof tanken niet beschikbaar - HFast werd handmatig uitgeschakeld";
const std::string_view FuelOffloadNotAvailable =
    "Brandstof aftappen niet beschikbaar - HFast werd handmatig uitgeschakeld";
const std::string_view FuelRateNotAvailable =
    "Transfersnelheid wisselen niet beschikbaar - HFast werd handmatig uitgeschakeld";
// Both start messages end in a colon and a space, so text appended after them stays apart.
const std::string_view FuelLoadStarted = "Brandstof Tanken gestart: ";
const std::string_view FuelOffloadStarted = "Brandstof Aftappen gestart: ";
// The ë in these two values is non-ASCII, so their size() depends on the execution character set.
const std::string_view FuelLoadTerminated = "Brandstof Tanken beëindigd";
const std::string_view FuelOffloadTerminated = "Brandstof Aftappen beëindigd";
const std::string_view FuelOffloadInProgress = "Brandstof Aftappen bezig -- tankverzoek genegeerd";
const std::string_view FuelLoadInProgress = "Brandstof Tanken bezig -- aftapverzoek genegeerd";
// The apostrophe after 5000 is a plain character in a double-quoted literal and needs no escape.
const std::string_view FuelLoadBelow5000 = "Brandstof tanken niet toegestaan onder 5000' AGL";
// Each reason starts with a space and a parenthesis that it also closes, so it can be appended
// straight after other text.
const std::string_view ReasonBelow5000 = " (niet toegestaan onder 5000' AGL)";
const std::string_view ReasonTanksFull = " (tanks zijn vol)";
const std::string_view ReasonBelow10 = " (niet toegestaan onder 10% inhoud)";
const std::string_view FuelRateNowSet = "Brandstof transfersnelheid nu ingesteld op ";
// Loading and Offloading end with @ followed by a space. StatusLoadingFuel and
// StatusOffloadingFuel end with @ and no space.
const std::string_view Loading = "BEZIG MET TANKEN @ ";
const std::string_view Offloading = "BEZIG MET AFTAPPEN @ ";
const std::string_view BattleDamage1NotAvailable =
    "Gevechtsschade 1 niet beschikbaar - HFast werd handmatig uitgeschakeld";
const std::string_view BattleDamage2NotAvailable =
    "Gevechtsschade 2 niet beschikbaar - HFast werd handmatig uitgeschakeld";
const std::string_view BattleDamage3NotAvailable =
    "Gevechtsschade 3 niet beschikbaar - HFast werd handmatig uitgeschakeld";
const std::string_view DamageTransponder = "Gevechtsschade aan TRANSPONDER -- GEEN ID OP RADAR";
const std::string_view DamageComm = "Gevechtsschade aan COMM radio -- GEEN VERBINDING";
const std::string_view DamageCockpit =
    "Gevechtsschade aan Cockpit -- Kompas kapot, PILOOT GEWOND";
// BattleDamage and Incurred are separate words with no spaces of their own, so any spacing between
// them comes from the text that joins them.
const std::string_view BattleDamage = "Gevechtsschade";
const std::string_view Incurred = "OPGELOPEN";
const std::string_view DisabledCatapultDisarmed =
    "HFast werd handmatig uitgeschakeld - Katapult ontspannen";
const std::string_view DisabledFuelLoadPaused =
    "HFast werd handmatig uitgeschakeld - brandstof tanken gepauzeerd";
const std::string_view DisabledFuelOffloadPaused =
    "HFast werd handmatig uitgeschakeld - brandstof aftappen gepauzeerd";
const std::string_view Reenabled = "Hookfast opnieuw ingeschakeld";
const std::string_view ReenabledFuelLoad =
    "Hookfast opnieuw ingeschakeld - brandstof tanken hervat";
const std::string_view ReenabledFuelOffload =
    "Hookfast opnieuw ingeschakeld - brandstof aftappen hervat";
const std::string_view StatusManuallyDisabled = "HFast status: handmatig uitgeschakeld";
const std::string_view StatusTrapping = "OVERLAPPING";
const std::string_view StatusLoadingFuel = "BRANDSTOF TANKEN @";
const std::string_view StatusOffloadingFuel = "BRANDSTOF AFTAPPEN @";
const std::string_view StatusCatArmed = "KAT OPGESPANNEN";
const std::string_view StatusNearestCables = "Dichtstbijzijnde kabels";
const std::string_view StatusAutocat = "AUTOKAT";

}  // namespace hf::rs
