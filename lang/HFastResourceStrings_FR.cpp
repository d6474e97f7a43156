// French edition.
#include "HFastResourceStrings.h"

namespace hf::rs {

// Each name in this block is also defined under the same name in hf::rs by the English and Dutch
// editions, and each value views a whole string literal that lasts for the program. Non-ASCII
// letters such as é are stored in the narrow execution character set chosen when compiling. Byte
// contents and size() therefore depend on that setting and may not equal the count of visible
// letters.
const std::string_view WindowTitle = "Hookfast v2.6 Freeware pour FS2004/X";
// Unlike the English value, this one ends in a space, and the space is part of the value and
// counted by size().
const std::string_view VerticalToolbar = "Barre d'outils verticale ";
// The backslash escapes store plain double quotes, and the é inside them is subject to the same
// encoding rule as the rest of this file.
const std::string_view ShowDisabledReminders = "Afficher les rappels \"Désactivé\"";
const std::string_view ResetProgramAndConnection = "Réinitialiser le programme et la connexion ";
// The ampersands stand before H, A, P and C in the four tab captions, and the padding spaces are
// part of each value.
const std::string_view TabFlightStatus = "  P&HASE DU VOL  ";
const std::string_view TabFuelTransfers = " C&ARBURANT  ";
const std::string_view TabOptions = "  O&PTIONS  ";
const std::string_view TabKeystrokes = " &COMMANDES ";
// Has no space between HFast and the double dash, while a space follows the dash.
const std::string_view ManualOverrideDisable = "désactiver HFast-- désactivation temporaire";
const std::string_view PressToReenable = "Appuyez pour REACTIVER le programme";

const std::string_view FlightStatusCaption = "Phase du vol:";
const std::string_view CatArmStatusCaption = "Etat catapulte:";
const std::string_view TailhookStatusCaption = "Etat crosse d'appontage:";
const std::string_view CatchCheckingCaption = "Contrôle des brins:";
const std::string_view CablesCaught = "Brin d'arrêt accroché.";
// Ends in a space that counts in size(), unlike the other status words beside it.
const std::string_view StatusActive = "PARES ";
const std::string_view StatusNotNeeded = "NON REQUIS";
const std::string_view StatusLanded = "Avion posé";
const std::string_view StatusFlying = "en vol";
const std::string_view StatusCrashed = "ECRASE";
const std::string_view CatapultArmed = "CATAPULTE ARMEE";
// Ends in a space, so the value is one character longer than its visible text.
const std::string_view CatapultDisarmed = "Catapulte désarméee ";
const std::string_view TailhookDown = "Crosse d'appontage SORTIE";
const std::string_view TailhookUp = "Crosse d'appontage RENTREE";
const std::string_view NearestCablesLabel = "zone d'appontage la plus proche: ";
const std::string_view NearestCablesAnnounce = "zone d'appontage la plus proche: (cap piste ";
const std::string_view RwyHdg = "cap piste";
// The two adjacent literals are joined at compile time into one value, so the line break adds no
// character. The space before the last word comes from the end of the first piece.
const std::string_view NearestCablesError =
    "Erreur: impossible de trouver la zone d'appontage la plus proche. Merci de signaler le "
    "problème.";
const std::string_view CurrentMagVar = "Déclinaison magnétique: ";
const std::string_view DegUnit = " degrés";
const std::string_view CableZonesCount = "nombre de zones d'appontage: ";
// OutOf has no spaces of its own, as in the English edition.
const std::string_view OutOf = "sur";

const std::string_view TransferRateCaption = " Débit de transfert ";
const std::string_view Rate500 = "500 Gal./mn (tuyau souple)";
const std::string_view Rate1200 = "1200 Gal./mn (perche)";

const std::string_view CatapultCutoffCaption = "vitesse terminale:";
const std::string_view CatHoldFactorCaption = "Facteur de retenue:";
const std::string_view AccelFactorCaption = "Facteur d'accélération:";
const std::string_view DecelFactorCaption = "Facteur de décélération:";
const std::string_view TimingGranularityCaption = "Résolution temporelle:";
const std::string_view AccelDecelCaption = "Accél./Décél.";
// Padded with one space before and two after, and the padding counts in size().
const std::string_view KeyComboCaption = " Combinaison de touches :  ";
// The keyboard prefix MAJ is used both here and in KeyPrefixShift and KeyPrefixShiftCtrl below.
// The placeholder keeps its angle brackets.
const std::string_view KeyComboShift = "MAJ+<touche>";
const std::string_view KeyComboShiftCtrl = "MAJ+CTRL+<touche>";
const std::string_view AutoCatArming = "Armement automatique de la catapulte";
const std::string_view ShowCatArmMsgs = "Afficher les messages d'armement de la catapulte";
const std::string_view CatSmoke = "Fumée de l'avion au catapultage";
// Escaped quotes store plain double quotes around the quoted phrase, which itself contains
// non-ASCII letters.
const std::string_view ShowTrappingActiveMsg = "Afficher le message \"Câbles d'arrêt parés\"";
const std::string_view DetectTailhook =
    "Détection de l'appontage uniquement si la crosse d'appontage est sortie";
const std::string_view DamageSounds = "Sons des avaries de combat";
const std::string_view OpsSounds = "Sons des opérations de pont";
const std::string_view SpecialSoundHandling = "Gestion spéciale du son";
const std::string_view AddLateralVelocity = "Ajouter une vitesse latérale";
const std::string_view WhenTrappingAnywhere = "à l'appontage hors zone";

// Both prefixes end in a plus sign with no space, so a key name joined after one reads, for
// example, as MAJ+F5.
const std::string_view KeyPrefixShift = "MAJ+";
const std::string_view KeyPrefixShiftCtrl = "MAJ+CTRL+";
// Each keystroke line is a key name, three spaces and a description, as in the English edition.
// With the two-digit keys F10 to F12 the description starts one character later.
const std::string_view KeyFuelLoad = "F5   Ravitaillement marche/arrêt";
const std::string_view KeyFuelOffload = "F6   Délestage marche/arrêt";
const std::string_view KeyFuelRate = "F7   Changer le débit de transfert";
const std::string_view KeyStatus = "F8   Afficher le message d'état";
const std::string_view KeyCatapult = "F9   Catapulte armée/désarmée";
const std::string_view KeyManualOverride = "F12   Programme désactivé/activé";
const std::string_view KeyReset = "F11   Réinitialiser le programme";
const std::string_view KeyTrapAnywhere = "F10   Appontage hors zone marche/arrêt";
const std::string_view KeyBattleDamage1 = "F1   Avarie de combat niveau 1";
const std::string_view KeyBattleDamage2 = "F2   Avarie de combat niveau 2";
const std::string_view KeyBattleDamage3 = "F3   Avarie de combat niveau 3";
// SomeKeys, NotAvailable and AlreadyAllocated are bare lower-case fragments with no end
// punctuation.
const std::string_view SomeKeys = "certaines touches";
const std::string_view NotAvailable = "non disponibles";
const std::string_view AlreadyAllocated = "déjà attribuées";

const std::string_view ActManualOverride = "désactivation temporaire";
const std::string_view ActShowStatus = "Afficher l'état";
const std::string_view ActCatapultArm = "Catapulte armée/désarmée";
const std::string_view ActFuelLoad = "Ravitaillement";
const std::string_view ActFuelOffload = "Délestage";
const std::string_view ActFuelRateToggle = "Changer le débit";
const std::string_view ActBattleDamage1 = "Avarie de combat niveau 1";
const std::string_view ActBattleDamage2 = "Avarie de combat niveau 2";
const std::string_view ActBattleDamage3 = "Avarie de combat niveau 3";
// Several of these short labels end in spaces: TbReset ends in a space after a period and contains
// é, and TbFuelOffload ends in two spaces. TbManualOverride and the three damage labels have none.
const std::string_view TbReset = "Réinit. ";
const std::string_view TbManualOverride = "DA";
const std::string_view TbShowStatus = "Etat ";
const std::string_view TbCatapultArm = "Cat ";
const std::string_view TbFuelLoad = "C+ ";
const std::string_view TbFuelOffload = "C-  ";
const std::string_view TbFuelRate = "DT ";
const std::string_view TbBattleDamage1 = "A1";
const std::string_view TbBattleDamage2 = "A2";
const std::string_view TbBattleDamage3 = "A3";

// Dashes matches the English value exactly, with a space on each side of the hyphens.
const std::string_view Dashes = " -- ";
// The space before the question mark is part of the value.
const std::string_view IsFsRunning = "Avez-vous lancé Flight Simulator ?";
// Starts and ends with a space, and FsuipcVer below starts with a comma and two spaces, so both
// sit between other text.
const std::string_view ConnectionStatus = " état de la connexion : ";
const std::string_view FsuipcVer = ",  version de FSUIPC : ";
const std::string_view VersionPoint = ".";
const std::string_view OnlyFs2004X =
    "Ce programme ne fonctionne qu'avec FS2004/X -- connexion interrompue";
// Two adjacent literals are joined at compile time into one value. The space before the last word
// comes from the end of the first piece.
const std::string_view OnlyFsuipc283 =
    "Ce programme ne fonctionne qu'avec FSUIPC 2.83 (ou des versions ultérieures) -- connexion "
    "interrompue";
// ConnectedBut ends in three periods and no space. The messages that follow carry their own
// opening in full, each with a space after the periods.
const std::string_view ConnectedBut = "Connexion à FSUIPC OK, mais...";
const std::string_view NoDatFiles = "Connexion à FSUIPC OK, mais... aucun fichier .dat n'a été trouvé.";
const std::string_view HookfastDatNotFound =
    "Connexion à FSUIPC OK, mais... le fichier Hookfast.dat est introuvable.";
// This is printf-style text with one %s conversion, so whatever formats it needs exactly one
// null-terminated string argument.
const std::string_view FolderUnreadable =
    "Connexion à FSUIPC OK, mais... impossible de lire le dossier %s -- Vérifiez qu'il existe et que vous avez le droit de le lire.";
const std::string_view DatNamesUnshown =
    "Connexion à FSUIPC OK, mais... les noms des fichiers .dat utilisent des lettres hors de la langue pour les programmes non Unicode -- Renommez-les avec les lettres A à Z.";
const std::string_view ProblemIni =
    "Connexion à FSUIPC OK, mais... problème de lecture/création de Hookfast.INI";
const std::string_view NoValidZones =
    "Le fichier .dat choisi ne contient aucune zone d'appontage valide.  Programme arrêté.";
const std::string_view DatLoadException =
    "Erreur pendant le chargement du fichier .dat.  Programme interrompu.";
// NotFound and the fragments after it start in lower case, so each reads as the tail of a longer
// sentence.
const std::string_view NotFound = "introuvables";
const std::string_view NotOpenableInFolder = "ne peut pas être ouvert -- renommez le dossier";
const std::string_view SoundFilesFound = "fichiers sons localisés";
const std::string_view CatchSoundPlayed = "son du brin d'arrêt joué";
const std::string_view CatapultSoundPlayed = "son de la catapulte joué";

// LogHeader ends with a colon and a space, ready for text after it. LogFailedZone ends with the
// non-ASCII degree-style sign and no space.
const std::string_view LogHeader = "HFast journal des erreurs de chargement du fichier : ";
const std::string_view LogRunResetTime = "Heure de lancement/réinitialisation: ";
const std::string_view LogFailedZone = "  -- Impossible de charger la zone n°";
// LogTrailer1 has no end punctuation and LogTrailer2 starts in lower case, so together they read
// as one sentence.
const std::string_view LogTrailer1 =
    "Vérifiez que les zones en erreur contiennent tous les champs requis";
const std::string_view LogTrailer2 =
    "et que les valeurs sont dans les limites admises.  Voir HFast*.txt.";

// Holds one %s conversion, and the apostrophe is a plain character that needs no escape in a
// double-quoted literal.
const std::string_view UnableToWrite = "Impossible d'écrire dans %s";
// One %s conversion inside escaped quotes, followed by a space before the question mark.
const std::string_view CannotCreateFile =
    "Impossible de créer le fichier \"%s\" -- Le fichier ou son dossier est-il en lecture seule ?";
// The single quotes around %s are literal text; the float message follows the same pattern.
const std::string_view NotValidInteger = "'%s' n'est pas un nombre entier valide";
const std::string_view NotValidFloat = "'%s' n'est pas un nombre décimal valide";

const std::string_view HookfastEnabled = "Hookfast activé";
const std::string_view HookfastDeactivated = "Hookfast désactivé";
const std::string_view DisabledWhileResetting = "HFast est désactivé : réinitialisation en cours";
const std::string_view ManuallyDisabled = "HFast est temporairement désactivé";
// Ends in a space that counts in size(), unlike StatusTrapping further down.
const std::string_view TrappingActive = "CABLES D'ARRET PARES ";
// Starts in lower case with no leading space, so any spacing before it comes from the text placed
// ahead of it.
const std::string_view SecondsUntilCables = "secondes avant que les brins soient prêts";
// Two adjacent literals are joined into one value. The space before the final words comes from the
// end of the first piece.
const std::string_view MovingCarrierTooClose =
    "Cables d'Arret en mouvement de bateau n'est pas rendu capable - définie zone d'appontage "
    "est trop proche";
// Ends with a spaced double dash. CatNotArmedTooFar repeats that prefix with its reason written
// in.
const std::string_view CatNotArmed = "La catapulte n'est pas armée -- ";
const std::string_view CatNotArmedTooFar =
    "La catapulte n'est pas armée -- La zone d'appontage la plus proche est trop éloignée";
const std::string_view CatNotAvailable =
    "Catapulte indisponible - HFast est temporairement désactivé";
// The fragments from here to NotStationary are lower case with no dash or capital of their own.
const std::string_view WontWorkHelicopters = "impossible avec un hélicoptère";
const std::string_view WontWorkTaildraggers = "impossible avec un train classique";
const std::string_view NotLandedState = "l'avion n'est pas posé";
const std::string_view CheckGear = "vérifiez le train et son levier";
const std::string_view ParkingBrakeNotSet = "le frein de parc n'est pas serré";
const std::string_view SlewMode = "mode déplacement";
const std::string_view NotStationary = "avion en mouvement";
const std::string_view FuelLoadNotAvailable =
    "Ravitaillement indisponible - HFast est temporairement désactivé";
const std::string_view FuelOffloadNotAvailable =
    "Délestage indisponible - HFast est temporairement désactivé";
const std::string_view FuelRateNotAvailable =
    "Changement de débit indisponible - HFast est temporairement désactivé";
// Both start messages end in a colon and a space, so text appended after them stays apart.
const std::string_view FuelLoadStarted = "Début du ravitaillement: ";
const std::string_view FuelOffloadStarted = "Début du délestage: ";
const std::string_view FuelLoadTerminated = "Fin du ravitaillement";
const std::string_view FuelOffloadTerminated = "Fin du délestage";
const std::string_view FuelOffloadInProgress =
    "Délestage en cours -- demande de ravitaillement ignorée";
const std::string_view FuelLoadInProgress =
    "Ravitaillement en cours -- demande de délestage ignorée";
const std::string_view FuelLoadBelow5000 = "Ravitaillement interdit au-dessous de 5000 pieds/sol";
// Each reason starts with a space and a parenthesis that it also closes, so it can be appended
// straight after other text.
const std::string_view ReasonBelow5000 = " (interdit au-dessous de 5000 pieds/sol)";
const std::string_view ReasonTanksFull = " (réservoirs pleins)";
const std::string_view ReasonBelow10 = " (interdit au-dessous de 10% de la capacité)";
const std::string_view FuelRateNowSet = "Débit de transfert réglé sur ";
// Loading and Offloading end in A and two spaces, with no @ sign. StatusLoadingFuel and
// StatusOffloadingFuel end in A with no space.
const std::string_view Loading = "RAVITAILLEMENT A  ";
const std::string_view Offloading = "DELESTAGE A  ";
const std::string_view BattleDamage1NotAvailable =
    "Avarie de combat 1 indisponible - HFast est temporairement désactivé";
const std::string_view BattleDamage2NotAvailable =
    "Avarie de combat 2 indisponible - HFast est temporairement désactivé";
const std::string_view BattleDamage3NotAvailable =
    "Avarie de combat 3 indisponible - HFast est temporairement désactivé";
const std::string_view DamageTransponder = "Avarie TRANSPONDEUR H/S -- PAS D'ID SUR LE RADAR";
const std::string_view DamageComm = "Avarie RADIO COMM H/S -- PLUS DE COMMUNICATIONS";
const std::string_view DamageCockpit =
    "Avarie Cockpit -- Compas magnétique H/S, PILOTE BLESSE";
// BattleDamage and Incurred carry no spaces of their own. Here Incurred is a lone colon, while the
// English and Dutch editions hold a word.
const std::string_view BattleDamage = "Avarie";
const std::string_view Incurred = ":";
const std::string_view DisabledCatapultDisarmed =
    "HFast est temporairement désactivé - Catapulte désarmée";
const std::string_view DisabledFuelLoadPaused =
    "HFast est temporairement désactivé - ravitaillement suspendu";
const std::string_view DisabledFuelOffloadPaused =
    "HFast est temporairement désactivé - délestage suspendu";
// The reenable messages contain é, so their size() depends on the execution character set.
const std::string_view Reenabled = "Hookfast réactivé";
const std::string_view ReenabledFuelLoad = "Hookfast réactivé - reprise du ravitaillement";
const std::string_view ReenabledFuelOffload = "Hookfast réactivé - reprise du délestage";
const std::string_view StatusManuallyDisabled = "HFast est actuellement désactivé";
const std::string_view StatusTrapping = "CABLES D'ARRET";
const std::string_view StatusLoadingFuel = "RAVITAILLEMENT A";
const std::string_view StatusOffloadingFuel = "DELESTAGE A";
const std::string_view StatusCatArmed = "CATAPULTE ARMEE";
const std::string_view StatusNearestCables = "zone d'appontage la plus proche";
const std::string_view StatusAutocat = "CATAPULTE AUTO";

}  // namespace hf::rs
