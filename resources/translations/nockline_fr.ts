<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Veldmark Nockline FMX</source>
        <translation>Veldmark Nockline FMX</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source> Veldmark </source>
        <translation> Veldmark </translation>
    </message>
    <message>
        <source>PocketNock for iPhone</source>
        <translation>PocketNock pour iPhone</translation>
    </message>
    <message>
        <source> Keys (Setup: Keyboard and presenter control) </source>
        <translation> Touches (Réglages : clavier et présentateur) </translation>
    </message>
    <message>
        <source>Space, Enter, Page Down, Right: the Start button
B or . : Stop        E: Emergency Stop        R: Resume
1 to 6: single arrows        M: music on/off
F11: full screen on/off        Escape: leave full screen</source>
        <translation>Espace, Entrée, Page suiv., Droite : le bouton Départ
B ou . : Stop Juge        E : Arrêt d&apos;urgence        R : Reprendre
1 à 6 : flèches seules        M : musique oui/non
F11 : plein écran oui/non        Échap : quitter le plein écran</translation>
    </message>
</context>
<context>
    <name>AdvertWindow</name>
    <message>
        <source>Loading bitmap failed (%1).</source>
        <translation>Impossible de charger l&apos;image (%1).</translation>
    </message>
</context>
<context>
    <name>AlternatingDialog</name>
    <message>
        <source>Alternating shooting (finals)</source>
        <translation>Tir alterné (finales)</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Alternating</source>
        <translation>Alterné</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Left archer or team</source>
        <translation>Archer ou équipe de gauche</translation>
    </message>
    <message>
        <source>Right archer or team</source>
        <translation>Archer ou équipe de droite</translation>
    </message>
    <message>
        <source>Individual: time per arrow</source>
        <translation>Individuel : temps par flèche</translation>
    </message>
    <message>
        <source>Team: time per end</source>
        <translation>Équipe : temps par volée</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Chronométrage</translation>
    </message>
    <message>
        <source>Time per arrow</source>
        <translation>Temps par flèche</translation>
    </message>
    <message>
        <source>Time per end</source>
        <translation>Temps par volée</translation>
    </message>
    <message>
        <source>Arrows per side and end</source>
        <translation>Flèches par côté et par volée</translation>
    </message>
    <message>
        <source>Arrows per turn</source>
        <translation>Flèches par tour</translation>
    </message>
    <message>
        <source>Walk-up time</source>
        <translation>Temps de mise en place</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Starting side</source>
        <translation>Côté qui commence</translation>
    </message>
</context>
<context>
    <name>ClockControl</name>
    <message>
        <source>There is no command of the last 30 seconds to undo.</source>
        <translation>Aucune commande des 30 dernières secondes à annuler.</translation>
    </message>
</context>
<context>
    <name>ClockProgram</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>%1 is not a playable WAV file</source>
        <translation>%1 n&apos;est pas un fichier WAV lisible</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>Impossible de lire %1</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>%1 shooting, %2 s left</source>
        <translation>%1 tire, encore %2 s</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>wave %1</source>
        <translation>vague %1</translation>
    </message>
    <message>
        <source>between rounds</source>
        <translation>entre deux volées</translation>
    </message>
    <message>
        <source>preparation, %1 s left</source>
        <translation>préparation, encore %1 s</translation>
    </message>
    <message>
        <source>single arrows, %1 s left</source>
        <translation>flèches isolées, encore %1 s</translation>
    </message>
    <message>
        <source>shooting, %1 s left</source>
        <translation>tir, encore %1 s</translation>
    </message>
    <message>
        <source>The clock did not end properly (last running at %1) and has taken up its round again: %2.</source>
        <translation>L'horloge ne s'est pas fermée correctement (en marche à %1) et a repris sa volée : %2.</translation>
    </message>
    <message>
        <source>It stands frozen: Resume continues it.</source>
        <translation>Elle est figée : Reprendre la relance.</translation>
    </message>
</context>
<context>
    <name>ClockSettings</name>
    <message>
        <source>%1 is too large to be a settings file: it holds more than 1 MiB. Nothing was loaded.</source>
        <translation>%1 est trop volumineux pour être un fichier de réglages : il contient plus de 1 Mio. Rien n&apos;a été chargé.</translation>
    </message>
    <message>
        <source>Some values in %1 could not be read; each of these was left at its default: %2</source>
        <translation>Certaines valeurs de %1 n&apos;ont pas pu être lues ; chacune a gardé sa valeur par défaut : %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Shooting clock for target archery.</source>
        <translation>Horloge de tir pour le tir à l&apos;arc sur cible.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>A settings file (*.nclk) to open and apply at start-up.</source>
        <translation>Un fichier de réglages (*.nclk) à ouvrir et appliquer au démarrage.</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[fichier]</translation>
    </message>
    <message>
        <source>Only one settings file can be opened; %1 were given.</source>
        <translation>Un seul fichier de réglages peut être ouvert ; %1 ont été indiqués.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Essayez « %1 --help » pour plus d&apos;informations.</translation>
    </message>
    <message>
        <source>Nockline is running already, but did not answer. Close it before starting it again.</source>
        <translation>Nockline est déjà lancé mais ne répond pas. Fermez-le avant de le relancer.</translation>
    </message>
</context>
<context>
    <name>EndCounter</name>
    <message>
        <source>Practice %1</source>
        <translation>Essai %1</translation>
    </message>
    <message>
        <source>End %1 / %2</source>
        <translation>Volée %1 / %2</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
    <message>
        <source>Unable to write to %1: the file is too large to be a settings file (more than 1 MiB).</source>
        <translation>Impossible d&apos;écrire dans %1 : le fichier est trop volumineux pour être un fichier de réglages (plus de 1 Mio).</translation>
    </message>
    <message>
        <source>Unable to write to %1: the settings would make the file larger than 1 MiB, too large to be a settings file.</source>
        <translation>Impossible d&apos;écrire dans %1 : avec ces réglages le fichier dépasserait 1 Mio, trop volumineux pour un fichier de réglages.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Start</source>
        <translation>Départ</translation>
    </message>
    <message>
        <source>Get Arrows</source>
        <translation>Flèches</translation>
    </message>
    <message>
        <source>Next Turn</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Change Wave</source>
        <translation>Changement</translation>
    </message>
    <message>
        <source>Start_stop</source>
        <translation>Départ/arrêt</translation>
    </message>
    <message>
        <source>1 arrow</source>
        <translation>1 flèche</translation>
    </message>
    <message>
        <source>2 arrows</source>
        <translation>2 flèches</translation>
    </message>
    <message>
        <source>3 arrows</source>
        <translation>3 flèches</translation>
    </message>
    <message>
        <source>4 arrows</source>
        <translation>4 flèches</translation>
    </message>
    <message>
        <source>5 arrows</source>
        <translation>5 flèches</translation>
    </message>
    <message>
        <source>6 arrows</source>
        <translation>6 flèches</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Reset Round</source>
        <translation>RAZ volée</translation>
    </message>
    <message>
        <source>Reset Wave</source>
        <translation>RAZ vague</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop Juge</translation>
    </message>
    <message>
        <source>Reorder Wave Right</source>
        <translation>Permuter les vagues vers la droite</translation>
    </message>
    <message>
        <source>Reorder Wave Left</source>
        <translation>Permuter les vagues vers la gauche</translation>
    </message>
    <message>
        <source>Start/stop music</source>
        <translation>Démarrer/arrêter la musique</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Stop Single Arrows</source>
        <translation>Arrêter les flèches seules</translation>
    </message>
    <message>
        <source>Single Arrows</source>
        <translation>Flèches seules</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Arrêt d&apos;urgence</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Event log</source>
        <translation>Journal des événements</translation>
    </message>
    <message>
        <source>Next end</source>
        <translation>Volée suivante</translation>
    </message>
    <message>
        <source>Previous end</source>
        <translation>Volée précédente</translation>
    </message>
    <message>
        <source>Reset end count</source>
        <translation>Remettre à zéro le compteur de volées</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Volées</translation>
    </message>
    <message>
        <source>The event log&apos;s folder could not be opened: %1</source>
        <translation>Impossible d&apos;ouvrir le dossier du journal des événements : %1</translation>
    </message>
    <message>
        <source>A period is running. Close the clock anyway?</source>
        <translation>Une période est en cours. Fermer l&apos;horloge quand même ?</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Fichiers récents</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler la dernière commande</translation>
    </message>
</context>
<context>
    <name>NocklineApplication</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Une erreur inconnue s&apos;est produite.</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The sound output %1 is open again.</source>
        <translation>La sortie son %1 est de nouveau ouverte.</translation>
    </message>
    <message>
        <source>The sound output was lost; the signals sound again as soon as it is back.</source>
        <translation>La sortie son a été perdue ; les signaux retentiront dès son retour.</translation>
    </message>
    <message>
        <source>No sound output can be opened; the signals sound as soon as one can.</source>
        <translation>Aucune sortie son ne peut être ouverte ; les signaux retentiront dès que possible.</translation>
    </message>
</context>
<context>
    <name>QtMediaPlayer</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Cannot play %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
</context>
<context>
    <name>RemoteCommands</name>
    <message>
        <source>The command failed</source>
        <translation>La commande a échoué</translation>
    </message>
</context>
<context>
    <name>RemoteDescriptionDialog</name>
    <message>
        <source>Connect a phone</source>
        <translation>Connecter un téléphone</translation>
    </message>
    <message>
        <source>The remote control is switched off.</source>
        <translation>La télécommande est désactivée.</translation>
    </message>
    <message>
        <source>Or open %1 and enter the password:</source>
        <translation>Ou ouvrez %1 et saisissez le code :</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Afficher le code</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Vu à</translation>
    </message>
    <message>
        <source>Disconnect all phones</source>
        <translation>Tout déconnecter</translation>
    </message>
    <message>
        <source>Paired phones: none</source>
        <translation>Téléphones appairés : aucun</translation>
    </message>
    <message>
        <source>Paired phones: %1</source>
        <translation>Téléphones appairés : %1</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>connecté</translation>
    </message>
    <message>
        <source>Scan with the phone&apos;s camera: the code pairs one phone, within 5 minutes.</source>
        <translation>Scannez avec l&apos;appareil photo du téléphone : le code appaire un téléphone, sous 5 minutes.</translation>
    </message>
    <message>
        <source>This code has been used or has expired. Open this window again for a new one.</source>
        <translation>Ce code a été utilisé ou a expiré. Rouvrez cette fenêtre pour en obtenir un nouveau.</translation>
    </message>
    <message>
        <source>Remote Control for Nockline FMX</source>
        <translation>Télécommande de Nockline FMX</translation>
    </message>
    <message>
        <source>Nockline FMX can be run from phones on the same network. Set &quot;Enable Remote Control&quot; in Setup. Each start of the program makes a new random password; for a tournament you can set your own in Setup or in a settings file. Changing the password or switching the remote control off disconnects every phone.</source>
        <translation>Nockline FMX peut être commandé depuis des téléphones du même réseau. Cochez « Activer la télécommande » dans les Réglages. Chaque démarrage du programme crée un nouveau code aléatoire ; pour un concours, vous pouvez fixer le vôtre dans les Réglages ou dans un fichier de réglages. Changer le code ou désactiver la télécommande déconnecte tous les téléphones.</translation>
    </message>
    <message>
        <source>The remote control is a web page served by this clock: there is no app to download. Scan the code on the right with the phone&apos;s camera, or open the address in the phone&apos;s browser, enter the password and press &quot;Connect&quot;. Phone and clock must be on the same network; no Internet connection is needed.</source>
        <translation>La télécommande est une page web servie par cette horloge : aucune application à télécharger. Scannez le code à droite avec l&apos;appareil photo du téléphone, ou ouvrez l&apos;adresse dans le navigateur du téléphone, saisissez le code et appuyez sur « Se connecter ». Le téléphone et l&apos;horloge doivent être sur le même réseau ; aucune connexion Internet n&apos;est nécessaire.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Follower displays</source>
        <translation>Affichages secondaires</translation>
    </message>
    <message>
        <source>Any screen with a browser can show this clock: a TV, a tablet, a small computer in kiosk mode. Scan the code with it, or open %1 in its browser. A display only reads: it needs no password and cannot control the clock.</source>
        <translation>Tout écran muni d’un navigateur peut montrer cette horloge : un téléviseur, une tablette, un petit ordinateur en mode kiosque. Scannez le code avec lui ou ouvrez %1 dans son navigateur. Un affichage ne fait que lire : il n’a pas besoin de mot de passe et ne peut pas commander l’horloge.</translation>
    </message>
    <message>
        <source>en</source>
        <comment>language code of the phone pictures</comment>
        <extracomment>The code of this language (de, en, es, fr, it, nl): the window shows the phone page&apos;s pictures taken in it.</extracomment>
        <translation>fr</translation>
    </message>
</context>
<context>
    <name>RemoteHttpFront</name>
    <message>
        <source>No free port from %1 to %2: %3</source>
        <translation>Aucun port libre de %1 à %2 : %3</translation>
    </message>
    <message>
        <source>No extension was agreed</source>
        <translation>Aucune extension n&apos;a été convenue</translation>
    </message>
    <message>
        <source>Frames from a remote must be masked</source>
        <translation>Les trames d&apos;une télécommande doivent être masquées</translation>
    </message>
    <message>
        <source>Not a valid WebSocket frame</source>
        <translation>Trame WebSocket non valide</translation>
    </message>
    <message>
        <source>message too large</source>
        <translation>message trop volumineux</translation>
    </message>
    <message>
        <source>Only text messages are understood</source>
        <translation>Seuls les messages texte sont compris</translation>
    </message>
    <message>
        <source>Text messages must be UTF-8</source>
        <translation>Les messages texte doivent être en UTF-8</translation>
    </message>
</context>
<context>
    <name>RemotePairingStore</name>
    <message>
        <source>other users can read or change it</source>
        <translation>d&apos;autres utilisateurs peuvent le lire ou le modifier</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>il ne peut pas être lu (%1)</translation>
    </message>
    <message>
        <source>The phones&apos; pairings were not restored from %1: %2. Phones paired before must pair again, with the password shown in Setup.</source>
        <translation>Les appairages des téléphones n&apos;ont pas été restaurés depuis %1 : %2. Les téléphones appairés auparavant doivent s&apos;appairer de nouveau, avec le mot de passe affiché dans les Réglages.</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>it is not a Nockline pairings file</source>
        <translation>ce n&apos;est pas un fichier d&apos;appairages de Nockline</translation>
    </message>
    <message>
        <source>the file is damaged or cut short</source>
        <translation>le fichier est endommagé ou tronqué</translation>
    </message>
    <message>
        <source>it was written by a newer version of Nockline</source>
        <translation>il a été écrit par une version plus récente de Nockline</translation>
    </message>
    <message>
        <source>its folder %1 cannot be made the user&apos;s own</source>
        <translation>son dossier %1 ne peut pas être réservé à l&apos;utilisateur</translation>
    </message>
</context>
<context>
    <name>RemoteServer</name>
    <message>
        <source>The remote control cannot listen on the network: %1</source>
        <translation>La télécommande ne peut pas écouter sur le réseau : %1</translation>
    </message>
    <message>
        <source>Remote control switched off</source>
        <translation>Télécommande désactivée</translation>
    </message>
    <message>
        <source>The clock has ended the pairing</source>
        <translation>L&apos;horloge a mis fin à l&apos;appairage</translation>
    </message>
    <message>
        <source>The phones&apos; pairings cannot be kept in %1: %2. After a restart, phones must pair again.</source>
        <translation>Les appairages des téléphones ne peuvent pas être conservés dans %1 : %2. Après un redémarrage, les téléphones devront s&apos;appairer de nouveau.</translation>
    </message>
    <message>
        <source>The clock is closing</source>
        <translation>L&apos;horloge se ferme</translation>
    </message>
</context>
<context>
    <name>RemoteService</name>
    <message>
        <source>Not paired in time</source>
        <translation>Pas appairé à temps</translation>
    </message>
    <message>
        <source>Too many messages</source>
        <translation>Trop de messages</translation>
    </message>
    <message>
        <source>Unpaired</source>
        <translation>Désappairé</translation>
    </message>
    <message>
        <source>The clock has ended the pairing</source>
        <translation>L&apos;horloge a mis fin à l&apos;appairage</translation>
    </message>
    <message>
        <source>The pairing has ended</source>
        <translation>L&apos;appairage est terminé</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Fermé</translation>
    </message>
    <message>
        <source>A display only reads</source>
        <translation>Un affichage ne fait que lire</translation>
    </message>
    <message>
        <source>Follower displays switched off</source>
        <translation>Affichages secondaires désactivés</translation>
    </message>
</context>
<context>
    <name>RoundJournal</name>
    <message>
        <source>The round cannot be kept for a restart (%1): should the clock end unexpectedly, it starts afresh.</source>
        <translation>La volée ne peut pas être conservée pour un redémarrage (%1) : si l'horloge s'arrête de façon inattendue, elle repart de zéro.</translation>
    </message>
    <message>
        <source>The round of the last run could not be restored from %1: %2.</source>
        <translation>La volée de la dernière exécution n'a pas pu être restaurée depuis %1 : %2.</translation>
    </message>
</context>
<context>
    <name>RoundPreset</name>
    <message>
        <source>Individual, 3 arrows (2 min)</source>
        <translation>Individuel, 3 flèches (2 min)</translation>
    </message>
    <message>
        <source>Individual, 6 arrows (4 min)</source>
        <translation>Individuel, 6 flèches (4 min)</translation>
    </message>
    <message>
        <source>Team, 6 arrows (2 min)</source>
        <translation>Équipe, 6 flèches (2 min)</translation>
    </message>
    <message>
        <source>Mixed team, 4 arrows (80 s)</source>
        <translation>Équipe mixte, 4 flèches (80 s)</translation>
    </message>
    <message>
        <source>Individual shoot-off, 1 arrow (40 s)</source>
        <translation>Barrage individuel, 1 flèche (40 s)</translation>
    </message>
    <message>
        <source>Team shoot-off, 3 arrows (1 min)</source>
        <translation>Barrage par équipe, 3 flèches (1 min)</translation>
    </message>
    <message>
        <source>Mixed team shoot-off, 2 arrows (40 s)</source>
        <translation>Barrage équipe mixte, 2 flèches (40 s)</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>System default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (non connectée)</translation>
    </message>
    <message>
        <source>Setup Veldmark NocklineFMX</source>
        <translation>Réglages Veldmark NocklineFMX</translation>
    </message>
    <message>
        <source>Tournament name</source>
        <translation>Concours</translation>
    </message>
    <message>
        <source> Waves </source>
        <translation> Vagues </translation>
    </message>
    <message>
        <source>Show Waveletters</source>
        <translation>Afficher les lettres</translation>
    </message>
    <message>
        <source>Number Waves</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Wave texts</source>
        <translation>Vagues</translation>
    </message>
    <message>
        <source>Reorder Wave text after end</source>
        <translation>Permuter après la volée</translation>
    </message>
    <message>
        <source> Timing </source>
        <translation> Temps </translation>
    </message>
    <message>
        <source>Total Shooting time</source>
        <translation>Temps de tir</translation>
    </message>
    <message>
        <source>Max 240</source>
        <translation>Max 240</translation>
    </message>
    <message>
        <source>Yellow Shooting time</source>
        <translation>Temps orange</translation>
    </message>
    <message>
        <source>Red Prepare time</source>
        <translation>Temps rouge</translation>
    </message>
    <message>
        <source>One Arrow time</source>
        <translation>Temps par flèche</translation>
    </message>
    <message>
        <source>Round type</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source> Remote Control </source>
        <translation> Télécommande </translation>
    </message>
    <message>
        <source>Enable Remote Control</source>
        <translation>Activer la télécommande</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Afficher le code</translation>
    </message>
    <message>
        <source>Remote Control for Nockline FMX</source>
        <translation>Télécommande de Nockline FMX</translation>
    </message>
    <message>
        <source> Adverts </source>
        <translation> Publicités </translation>
    </message>
    <message>
        <source>Enable Advertisments</source>
        <translation>Afficher les publicités</translation>
    </message>
    <message>
        <source>Path to advert library</source>
        <translation>Dossier des publicités</translation>
    </message>
    <message>
        <source> Music </source>
        <translation> Musique </translation>
    </message>
    <message>
        <source>Enable Music</source>
        <translation>Activer la musique</translation>
    </message>
    <message>
        <source>Path to music library</source>
        <translation>Dossier de musique</translation>
    </message>
    <message>
        <source>Signals on</source>
        <translation>Signaux sur</translation>
    </message>
    <message>
        <source>Sound output of the signals</source>
        <translation>Sortie son des signaux</translation>
    </message>
    <message>
        <source>Test signal</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save Settings as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Load NocklineFMX configuration</source>
        <translation>Charger une configuration NocklineFMX</translation>
    </message>
    <message>
        <source>Nockline FMX files (.nclk)</source>
        <translation>Fichiers Nockline FMX (.nclk)</translation>
    </message>
    <message>
        <source>Alternating...</source>
        <translation>Tir alterné...</translation>
    </message>
    <message>
        <source> Ends </source>
        <translation> Volées </translation>
    </message>
    <message>
        <source>Count ends</source>
        <translation>Compter les volées</translation>
    </message>
    <message>
        <source>Practice ends</source>
        <translation>Volées d&apos;essai</translation>
    </message>
    <message>
        <source>Scoring ends</source>
        <translation>Comptées</translation>
    </message>
    <message>
        <source>Keyboard and presenter control</source>
        <translation>Clavier et présentateur</translation>
    </message>
    <message>
        <source>Space, Enter, Page Down, Right: Start. B, &apos;.&apos;: Stop. E: Emergency Stop. R: Resume. 1-6: single arrows. M: music. F11, Escape: full screen.</source>
        <translation>Espace, Entrée, Page suiv., Droite : Départ. B, &apos;.&apos; : Stop Juge. E : Arrêt d&apos;urgence. R : Reprendre. 1-6 : flèches seules. M : musique. F11, Échap : plein écran.</translation>
    </message>
    <message>
        <source>Displays</source>
        <translation>Affichages</translation>
    </message>
    <message>
        <source>Follower displays: any browser on the network can show the clock at /display</source>
        <translation>Affichages secondaires : tout navigateur du réseau peut montrer l’horloge à /display</translation>
    </message>
</context>
<context>
    <name>StrictInt</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>« %1 » n&apos;est pas un nombre entier valide</translation>
    </message>
</context>
</TS>
