<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
        <translation>PocketNock für iPhone</translation>
    </message>
    <message>
        <source> Keys (Setup: Keyboard and presenter control) </source>
        <translation> Tasten (Einstellungen: Tastatur und Presenter) </translation>
    </message>
    <message>
        <source>Space, Enter, Page Down, Right: the Start button
B or . : Stop        E: Emergency Stop        R: Resume
1 to 6: single arrows        M: music on/off
F11: full screen on/off        Escape: leave full screen</source>
        <translation>Leertaste, Enter, Bild ab, Rechts: die Start-Taste
B oder . : Stopp        E: Notfall-Stopp        R: Fortsetzen
1 bis 6: Einzelpfeile        M: Musik an/aus
F11: Vollbild an/aus        Escape: Vollbild verlassen</translation>
    </message>
</context>
<context>
    <name>AdvertWindow</name>
    <message>
        <source>Loading bitmap failed (%1).</source>
        <translation>Das Bild konnte nicht geladen werden (%1).</translation>
    </message>
</context>
<context>
    <name>AlternatingDialog</name>
    <message>
        <source>Alternating shooting (finals)</source>
        <translation>Abwechselndes Schießen (Finale)</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Alternating</source>
        <translation>Abwechselnd</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Left archer or team</source>
        <translation>Linker Schütze oder Mannschaft</translation>
    </message>
    <message>
        <source>Right archer or team</source>
        <translation>Rechter Schütze oder Mannschaft</translation>
    </message>
    <message>
        <source>Individual: time per arrow</source>
        <translation>Einzel: Zeit je Pfeil</translation>
    </message>
    <message>
        <source>Team: time per end</source>
        <translation>Mannschaft: Zeit je Passe</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Zeitregel</translation>
    </message>
    <message>
        <source>Time per arrow</source>
        <translation>Zeit je Pfeil</translation>
    </message>
    <message>
        <source>Time per end</source>
        <translation>Zeit je Passe</translation>
    </message>
    <message>
        <source>Arrows per side and end</source>
        <translation>Pfeile je Seite und Passe</translation>
    </message>
    <message>
        <source>Arrows per turn</source>
        <translation>Pfeile je Wechsel</translation>
    </message>
    <message>
        <source>Walk-up time</source>
        <translation>Vorbereitungszeit</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Starting side</source>
        <translation>Beginnende Seite</translation>
    </message>
</context>
<context>
    <name>ClockControl</name>
    <message>
        <source>There is no command of the last 30 seconds to undo.</source>
        <translation>Es gibt keinen Befehl der letzten 30 Sekunden, der sich rückgängig machen ließe.</translation>
    </message>
</context>
<context>
    <name>ClockProgram</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 is not a playable WAV file</source>
        <translation>%1 ist keine abspielbare WAV-Datei</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>%1 shooting, %2 s left</source>
        <translation>%1 schießt, noch %2 s</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>wave %1</source>
        <translation>Durchgang %1</translation>
    </message>
    <message>
        <source>between rounds</source>
        <translation>zwischen zwei Passen</translation>
    </message>
    <message>
        <source>preparation, %1 s left</source>
        <translation>Vorbereitung, noch %1 s</translation>
    </message>
    <message>
        <source>single arrows, %1 s left</source>
        <translation>Einzelpfeile, noch %1 s</translation>
    </message>
    <message>
        <source>shooting, %1 s left</source>
        <translation>Schießzeit, noch %1 s</translation>
    </message>
    <message>
        <source>The clock did not end properly (last running at %1) and has taken up its round again: %2.</source>
        <translation>Die Uhr wurde nicht ordnungsgemäß beendet (zuletzt gelaufen um %1) und hat ihre Passe wieder aufgenommen: %2.</translation>
    </message>
    <message>
        <source>It stands frozen: Resume continues it.</source>
        <translation>Sie steht still: Fortsetzen läuft weiter.</translation>
    </message>
</context>
<context>
    <name>ClockSettings</name>
    <message>
        <source>%1 is too large to be a settings file: it holds more than 1 MiB. Nothing was loaded.</source>
        <translation>%1 ist zu groß für eine Einstellungsdatei: sie enthält mehr als 1 MiB. Es wurde nichts geladen.</translation>
    </message>
    <message>
        <source>Some values in %1 could not be read; each of these was left at its default: %2</source>
        <translation>Einige Werte in %1 konnten nicht gelesen werden; für jeden davon gilt der Standardwert: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Shooting clock for target archery.</source>
        <translation>Schießuhr für das Scheibenbogenschießen.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>A settings file (*.nclk) to open and apply at start-up.</source>
        <translation>Eine Einstellungsdatei (*.nclk), die beim Start geöffnet und übernommen wird.</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[Datei]</translation>
    </message>
    <message>
        <source>Only one settings file can be opened; %1 were given.</source>
        <translation>Es kann nur eine Einstellungsdatei geöffnet werden; %1 wurden angegeben.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Weitere Informationen mit &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>Nockline is running already, but did not answer. Close it before starting it again.</source>
        <translation>Nockline läuft bereits, antwortet aber nicht. Bitte schließen Sie es, bevor Sie es erneut starten.</translation>
    </message>
</context>
<context>
    <name>EndCounter</name>
    <message>
        <source>Practice %1</source>
        <translation>Probe %1</translation>
    </message>
    <message>
        <source>End %1 / %2</source>
        <translation>Passe %1 / %2</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Unable to write to %1: the file is too large to be a settings file (more than 1 MiB).</source>
        <translation>%1 kann nicht geschrieben werden: die Datei ist zu groß für eine Einstellungsdatei (mehr als 1 MiB).</translation>
    </message>
    <message>
        <source>Unable to write to %1: the settings would make the file larger than 1 MiB, too large to be a settings file.</source>
        <translation>%1 kann nicht geschrieben werden: mit diesen Einstellungen würde die Datei größer als 1 MiB, zu groß für eine Einstellungsdatei.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Get Arrows</source>
        <translation>Pfeile holen</translation>
    </message>
    <message>
        <source>Next Turn</source>
        <translation>Nächster</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Change Wave</source>
        <translation>Wechsel</translation>
    </message>
    <message>
        <source>Start_stop</source>
        <translation>Start/Stopp</translation>
    </message>
    <message>
        <source>1 arrow</source>
        <translation>1 Pfeil</translation>
    </message>
    <message>
        <source>2 arrows</source>
        <translation>2 Pfeile</translation>
    </message>
    <message>
        <source>3 arrows</source>
        <translation>3 Pfeile</translation>
    </message>
    <message>
        <source>4 arrows</source>
        <translation>4 Pfeile</translation>
    </message>
    <message>
        <source>5 arrows</source>
        <translation>5 Pfeile</translation>
    </message>
    <message>
        <source>6 arrows</source>
        <translation>6 Pfeile</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Reset Round</source>
        <translation>Passe neu</translation>
    </message>
    <message>
        <source>Reset Wave</source>
        <translation>Gruppe neu</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Reorder Wave Right</source>
        <translation>Gruppen nach rechts tauschen</translation>
    </message>
    <message>
        <source>Reorder Wave Left</source>
        <translation>Gruppen nach links tauschen</translation>
    </message>
    <message>
        <source>Start/stop music</source>
        <translation>Musik starten/stoppen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Stop Single Arrows</source>
        <translation>Einzelpfeile beenden</translation>
    </message>
    <message>
        <source>Single Arrows</source>
        <translation>Einzelpfeile</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Notfall-Stopp</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Event log</source>
        <translation>Ereignisprotokoll</translation>
    </message>
    <message>
        <source>Next end</source>
        <translation>Nächste Passe</translation>
    </message>
    <message>
        <source>Previous end</source>
        <translation>Vorige Passe</translation>
    </message>
    <message>
        <source>Reset end count</source>
        <translation>Passenzähler zurücksetzen</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Passen</translation>
    </message>
    <message>
        <source>The event log&apos;s folder could not be opened: %1</source>
        <translation>Der Ordner des Ereignisprotokolls konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>A period is running. Close the clock anyway?</source>
        <translation>Eine Zeitphase läuft. Die Uhr trotzdem schließen?</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
</context>
<context>
    <name>NocklineApplication</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The sound output %1 is open again.</source>
        <translation>Die Tonausgabe %1 ist wieder offen.</translation>
    </message>
    <message>
        <source>The sound output was lost; the signals sound again as soon as it is back.</source>
        <translation>Die Tonausgabe ist weg; die Signale ertönen wieder, sobald sie zurück ist.</translation>
    </message>
    <message>
        <source>No sound output can be opened; the signals sound as soon as one can.</source>
        <translation>Keine Tonausgabe lässt sich öffnen; die Signale ertönen, sobald eine geht.</translation>
    </message>
</context>
<context>
    <name>QtMediaPlayer</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Cannot play %1: %2</source>
        <translation>%1 kann nicht abgespielt werden: %2</translation>
    </message>
</context>
<context>
    <name>RemoteCommands</name>
    <message>
        <source>The command failed</source>
        <translation>Der Befehl ist fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>RemoteDescriptionDialog</name>
    <message>
        <source>Connect a phone</source>
        <translation>Telefon verbinden</translation>
    </message>
    <message>
        <source>The remote control is switched off.</source>
        <translation>Die Fernbedienung ist ausgeschaltet.</translation>
    </message>
    <message>
        <source>Or open %1 and enter the password:</source>
        <translation>Oder %1 öffnen und das Passwort eingeben:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Passwort zeigen</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Zuletzt</translation>
    </message>
    <message>
        <source>Disconnect all phones</source>
        <translation>Alle Telefone trennen</translation>
    </message>
    <message>
        <source>Paired phones: none</source>
        <translation>Gekoppelte Telefone: keine</translation>
    </message>
    <message>
        <source>Paired phones: %1</source>
        <translation>Gekoppelte Telefone: %1</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>verbunden</translation>
    </message>
    <message>
        <source>Scan with the phone&apos;s camera: the code pairs one phone, within 5 minutes.</source>
        <translation>Mit der Kamera des Telefons scannen: der Code koppelt ein Telefon, innerhalb von 5 Minuten.</translation>
    </message>
    <message>
        <source>This code has been used or has expired. Open this window again for a new one.</source>
        <translation>Dieser Code wurde benutzt oder ist abgelaufen. Für einen neuen dieses Fenster erneut öffnen.</translation>
    </message>
    <message>
        <source>Remote Control for Nockline FMX</source>
        <translation>Fernbedienung für Nockline FMX</translation>
    </message>
    <message>
        <source>Nockline FMX can be run from phones on the same network. Set &quot;Enable Remote Control&quot; in Setup. Each start of the program makes a new random password; for a tournament you can set your own in Setup or in a settings file. Changing the password or switching the remote control off disconnects every phone.</source>
        <translation>Nockline FMX lässt sich von Telefonen im selben Netz bedienen. Dazu in den Einstellungen „Fernbedienung ein“ wählen. Jeder Start des Programms erzeugt ein neues Zufallspasswort; für ein Turnier kann in den Einstellungen oder in einer Einstellungsdatei ein eigenes gesetzt werden. Ein geändertes Passwort oder das Ausschalten der Fernbedienung trennt alle Telefone.</translation>
    </message>
    <message>
        <source>The remote control is a web page served by this clock: there is no app to download. Scan the code on the right with the phone&apos;s camera, or open the address in the phone&apos;s browser, enter the password and press &quot;Connect&quot;. Phone and clock must be on the same network; no Internet connection is needed.</source>
        <translation>Die Fernbedienung ist eine Webseite, die diese Uhr selbst anbietet: keine App zum Herunterladen. Den Code rechts mit der Kamera des Telefons scannen oder die Adresse im Browser des Telefons öffnen, das Passwort eingeben und „Verbinden“ drücken. Telefon und Uhr müssen im selben Netz sein; eine Internetverbindung ist nicht nötig.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Follower displays</source>
        <translation>Folgeanzeigen</translation>
    </message>
    <message>
        <source>Any screen with a browser can show this clock: a TV, a tablet, a small computer in kiosk mode. Scan the code with it, or open %1 in its browser. A display only reads: it needs no password and cannot control the clock.</source>
        <translation>Jeder Bildschirm mit einem Browser kann diese Uhr zeigen: ein Fernseher, ein Tablet, ein kleiner Rechner im Kiosk-Modus. Scannen Sie damit den Code oder öffnen Sie %1 in seinem Browser. Eine Anzeige liest nur: Sie braucht kein Passwort und kann die Uhr nicht steuern.</translation>
    </message>
    <message>
        <source>en</source>
        <comment>language code of the phone pictures</comment>
        <extracomment>The code of this language (de, en, es, fr, it, nl): the window shows the phone page&apos;s pictures taken in it.</extracomment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>RemoteHttpFront</name>
    <message>
        <source>No free port from %1 to %2: %3</source>
        <translation>Kein freier Port von %1 bis %2: %3</translation>
    </message>
    <message>
        <source>No extension was agreed</source>
        <translation>Es wurde keine Erweiterung vereinbart</translation>
    </message>
    <message>
        <source>Frames from a remote must be masked</source>
        <translation>Frames einer Fernbedienung müssen maskiert sein</translation>
    </message>
    <message>
        <source>Not a valid WebSocket frame</source>
        <translation>Kein gültiger WebSocket-Frame</translation>
    </message>
    <message>
        <source>message too large</source>
        <translation>Nachricht zu groß</translation>
    </message>
    <message>
        <source>Only text messages are understood</source>
        <translation>Nur Textnachrichten werden verstanden</translation>
    </message>
    <message>
        <source>Text messages must be UTF-8</source>
        <translation>Textnachrichten müssen UTF-8 sein</translation>
    </message>
</context>
<context>
    <name>RemotePairingStore</name>
    <message>
        <source>other users can read or change it</source>
        <translation>andere Benutzer können sie lesen oder ändern</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>sie kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>The phones&apos; pairings were not restored from %1: %2. Phones paired before must pair again, with the password shown in Setup.</source>
        <translation>Die Kopplungen der Telefone wurden nicht aus %1 wiederhergestellt: %2. Zuvor gekoppelte Telefone müssen sich neu koppeln, mit dem Passwort aus den Einstellungen.</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>it is not a Nockline pairings file</source>
        <translation>sie ist keine Kopplungsdatei von Nockline</translation>
    </message>
    <message>
        <source>the file is damaged or cut short</source>
        <translation>die Datei ist beschädigt oder unvollständig</translation>
    </message>
    <message>
        <source>it was written by a newer version of Nockline</source>
        <translation>sie wurde von einer neueren Version von Nockline geschrieben</translation>
    </message>
    <message>
        <source>its folder %1 cannot be made the user&apos;s own</source>
        <translation>ihr Ordner %1 kann nicht dem Benutzer allein vorbehalten werden</translation>
    </message>
</context>
<context>
    <name>RemoteServer</name>
    <message>
        <source>The remote control cannot listen on the network: %1</source>
        <translation>Die Fernbedienung kann nicht im Netz empfangen: %1</translation>
    </message>
    <message>
        <source>Remote control switched off</source>
        <translation>Fernbedienung ausgeschaltet</translation>
    </message>
    <message>
        <source>The clock has ended the pairing</source>
        <translation>Die Uhr hat die Kopplung beendet</translation>
    </message>
    <message>
        <source>The phones&apos; pairings cannot be kept in %1: %2. After a restart, phones must pair again.</source>
        <translation>Die Kopplungen der Telefone können nicht in %1 gespeichert werden: %2. Nach einem Neustart müssen sich die Telefone neu koppeln.</translation>
    </message>
    <message>
        <source>The clock is closing</source>
        <translation>Die Uhr wird beendet</translation>
    </message>
</context>
<context>
    <name>RemoteService</name>
    <message>
        <source>Not paired in time</source>
        <translation>Nicht rechtzeitig gekoppelt</translation>
    </message>
    <message>
        <source>Too many messages</source>
        <translation>Zu viele Nachrichten</translation>
    </message>
    <message>
        <source>Unpaired</source>
        <translation>Entkoppelt</translation>
    </message>
    <message>
        <source>The clock has ended the pairing</source>
        <translation>Die Uhr hat die Kopplung beendet</translation>
    </message>
    <message>
        <source>The pairing has ended</source>
        <translation>Die Kopplung ist beendet</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Geschlossen</translation>
    </message>
    <message>
        <source>A display only reads</source>
        <translation>Eine Anzeige liest nur</translation>
    </message>
    <message>
        <source>Follower displays switched off</source>
        <translation>Folgeanzeigen ausgeschaltet</translation>
    </message>
</context>
<context>
    <name>RoundJournal</name>
    <message>
        <source>The round cannot be kept for a restart (%1): should the clock end unexpectedly, it starts afresh.</source>
        <translation>Die Passe kann für einen Neustart nicht festgehalten werden (%1): Endet die Uhr unerwartet, beginnt sie von vorn.</translation>
    </message>
    <message>
        <source>The round of the last run could not be restored from %1: %2.</source>
        <translation>Die Passe des letzten Laufs konnte nicht aus %1 wiederhergestellt werden: %2.</translation>
    </message>
</context>
<context>
    <name>RoundPreset</name>
    <message>
        <source>Individual, 3 arrows (2 min)</source>
        <translation>Einzel, 3 Pfeile (2 min)</translation>
    </message>
    <message>
        <source>Individual, 6 arrows (4 min)</source>
        <translation>Einzel, 6 Pfeile (4 min)</translation>
    </message>
    <message>
        <source>Team, 6 arrows (2 min)</source>
        <translation>Mannschaft, 6 Pfeile (2 min)</translation>
    </message>
    <message>
        <source>Mixed team, 4 arrows (80 s)</source>
        <translation>Mixed-Team, 4 Pfeile (80 s)</translation>
    </message>
    <message>
        <source>Individual shoot-off, 1 arrow (40 s)</source>
        <translation>Einzel-Stechen, 1 Pfeil (40 s)</translation>
    </message>
    <message>
        <source>Team shoot-off, 3 arrows (1 min)</source>
        <translation>Mannschafts-Stechen, 3 Pfeile (1 min)</translation>
    </message>
    <message>
        <source>Mixed team shoot-off, 2 arrows (40 s)</source>
        <translation>Mixed-Team-Stechen, 2 Pfeile (40 s)</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>System default</source>
        <translation>Systemstandard</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (nicht verbunden)</translation>
    </message>
    <message>
        <source>Setup Veldmark NocklineFMX</source>
        <translation>Einstellungen Veldmark NocklineFMX</translation>
    </message>
    <message>
        <source>Tournament name</source>
        <translation>Turniername</translation>
    </message>
    <message>
        <source> Waves </source>
        <translation> Gruppen </translation>
    </message>
    <message>
        <source>Show Waveletters</source>
        <translation>Gruppenbuchstaben zeigen</translation>
    </message>
    <message>
        <source>Number Waves</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Wave texts</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Reorder Wave text after end</source>
        <translation>Nach der Passe rotieren</translation>
    </message>
    <message>
        <source> Timing </source>
        <translation> Zeiten </translation>
    </message>
    <message>
        <source>Total Shooting time</source>
        <translation>Schießzeit gesamt</translation>
    </message>
    <message>
        <source>Max 240</source>
        <translation>Max 240</translation>
    </message>
    <message>
        <source>Yellow Shooting time</source>
        <translation>Gelbphase</translation>
    </message>
    <message>
        <source>Red Prepare time</source>
        <translation>Rotphase</translation>
    </message>
    <message>
        <source>One Arrow time</source>
        <translation>Zeit je Pfeil</translation>
    </message>
    <message>
        <source>Round type</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigenes</translation>
    </message>
    <message>
        <source> Remote Control </source>
        <translation> Fernbedienung </translation>
    </message>
    <message>
        <source>Enable Remote Control</source>
        <translation>Fernbedienung ein</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Passwort zeigen</translation>
    </message>
    <message>
        <source>Remote Control for Nockline FMX</source>
        <translation>Fernbedienung für Nockline FMX</translation>
    </message>
    <message>
        <source> Adverts </source>
        <translation> Werbung </translation>
    </message>
    <message>
        <source>Enable Advertisments</source>
        <translation>Werbung zeigen</translation>
    </message>
    <message>
        <source>Path to advert library</source>
        <translation>Ordner mit Werbebildern</translation>
    </message>
    <message>
        <source> Music </source>
        <translation> Musik </translation>
    </message>
    <message>
        <source>Enable Music</source>
        <translation>Musik ein</translation>
    </message>
    <message>
        <source>Path to music library</source>
        <translation>Musikordner</translation>
    </message>
    <message>
        <source>Signals on</source>
        <translation>Signale über</translation>
    </message>
    <message>
        <source>Sound output of the signals</source>
        <translation>Tonausgabe der Signale</translation>
    </message>
    <message>
        <source>Test signal</source>
        <translation>Testsignal</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save Settings as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>Load NocklineFMX configuration</source>
        <translation>NocklineFMX-Konfiguration laden</translation>
    </message>
    <message>
        <source>Nockline FMX files (.nclk)</source>
        <translation>Nockline-FMX-Dateien (.nclk)</translation>
    </message>
    <message>
        <source>Alternating...</source>
        <translation>Abwechselnd...</translation>
    </message>
    <message>
        <source> Ends </source>
        <translation> Passen </translation>
    </message>
    <message>
        <source>Count ends</source>
        <translation>Passen zählen</translation>
    </message>
    <message>
        <source>Practice ends</source>
        <translation>Probepassen</translation>
    </message>
    <message>
        <source>Scoring ends</source>
        <translation>Wertungspassen</translation>
    </message>
    <message>
        <source>Keyboard and presenter control</source>
        <translation>Tastatur und Presenter</translation>
    </message>
    <message>
        <source>Space, Enter, Page Down, Right: Start. B, &apos;.&apos;: Stop. E: Emergency Stop. R: Resume. 1-6: single arrows. M: music. F11, Escape: full screen.</source>
        <translation>Leertaste, Enter, Bild ab, Rechts: Start. B, &apos;.&apos;: Stopp. E: Notfall-Stopp. R: Fortsetzen. 1-6: Einzelpfeile. M: Musik. F11, Escape: Vollbild.</translation>
    </message>
    <message>
        <source>Displays</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Follower displays: any browser on the network can show the clock at /display</source>
        <translation>Folgeanzeigen: jeder Browser im Netzwerk kann die Uhr unter /display zeigen</translation>
    </message>
</context>
<context>
    <name>StrictInt</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
</context>
</TS>
