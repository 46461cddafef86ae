<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Veldmark Nockline FMX</source>
        <translation>Veldmark Nockline FMX</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versie %1</translation>
    </message>
    <message>
        <source> Veldmark </source>
        <translation> Veldmark </translation>
    </message>
    <message>
        <source>PocketNock for iPhone</source>
        <translation>PocketNock voor iPhone</translation>
    </message>
    <message>
        <source> Keys (Setup: Keyboard and presenter control) </source>
        <translation> Toetsen (Instellingen: toetsenbord en presenter) </translation>
    </message>
    <message>
        <source>Space, Enter, Page Down, Right: the Start button
B or . : Stop        E: Emergency Stop        R: Resume
1 to 6: single arrows        M: music on/off
F11: full screen on/off        Escape: leave full screen</source>
        <translation>Spatie, Enter, Page Down, Rechts: de Start-knop
B of . : Stop        E: Noodstop        R: Hervatten
1 t/m 6: losse pijlen        M: muziek aan/uit
F11: volledig scherm aan/uit        Escape: volledig scherm uit</translation>
    </message>
</context>
<context>
    <name>AdvertWindow</name>
    <message>
        <source>Loading bitmap failed (%1).</source>
        <translation>De afbeelding kon niet worden geladen (%1).</translation>
    </message>
</context>
<context>
    <name>AlternatingDialog</name>
    <message>
        <source>Alternating shooting (finals)</source>
        <translation>Afwisselend schieten (finales)</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normaal</translation>
    </message>
    <message>
        <source>Alternating</source>
        <translation>Afwisselend</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Left archer or team</source>
        <translation>Linker schutter of team</translation>
    </message>
    <message>
        <source>Right archer or team</source>
        <translation>Rechter schutter of team</translation>
    </message>
    <message>
        <source>Individual: time per arrow</source>
        <translation>Individueel: tijd per pijl</translation>
    </message>
    <message>
        <source>Team: time per end</source>
        <translation>Team: tijd per serie</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Tijdregeling</translation>
    </message>
    <message>
        <source>Time per arrow</source>
        <translation>Tijd per pijl</translation>
    </message>
    <message>
        <source>Time per end</source>
        <translation>Tijd per serie</translation>
    </message>
    <message>
        <source>Arrows per side and end</source>
        <translation>Pijlen per kant en serie</translation>
    </message>
    <message>
        <source>Arrows per turn</source>
        <translation>Pijlen per beurt</translation>
    </message>
    <message>
        <source>Walk-up time</source>
        <translation>Voorbereidingstijd</translation>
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
        <translation>Beginnende kant</translation>
    </message>
</context>
<context>
    <name>ClockControl</name>
    <message>
        <source>There is no command of the last 30 seconds to undo.</source>
        <translation>Er is geen opdracht van de laatste 30 seconden om ongedaan te maken.</translation>
    </message>
</context>
<context>
    <name>ClockProgram</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 bestaat niet</translation>
    </message>
    <message>
        <source>%1 is not a playable WAV file</source>
        <translation>%1 is geen afspeelbaar WAV-bestand</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>Kan %1 niet lezen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerpen</translation>
    </message>
    <message>
        <source>%1 shooting, %2 s left</source>
        <translation>%1 schiet, nog %2 s</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>wave %1</source>
        <translation>beurt %1</translation>
    </message>
    <message>
        <source>between rounds</source>
        <translation>tussen twee series</translation>
    </message>
    <message>
        <source>preparation, %1 s left</source>
        <translation>voorbereiding, nog %1 s</translation>
    </message>
    <message>
        <source>single arrows, %1 s left</source>
        <translation>losse pijlen, nog %1 s</translation>
    </message>
    <message>
        <source>shooting, %1 s left</source>
        <translation>schieten, nog %1 s</translation>
    </message>
    <message>
        <source>The clock did not end properly (last running at %1) and has taken up its round again: %2.</source>
        <translation>De klok is niet goed afgesloten (liep nog om %1) en heeft haar serie weer opgepakt: %2.</translation>
    </message>
    <message>
        <source>It stands frozen: Resume continues it.</source>
        <translation>Ze staat stil: Hervatten laat haar doorlopen.</translation>
    </message>
</context>
<context>
    <name>ClockSettings</name>
    <message>
        <source>%1 is too large to be a settings file: it holds more than 1 MiB. Nothing was loaded.</source>
        <translation>%1 is te groot voor een instellingenbestand: het bevat meer dan 1 MiB. Er is niets geladen.</translation>
    </message>
    <message>
        <source>Some values in %1 could not be read; each of these was left at its default: %2</source>
        <translation>Sommige waarden in %1 konden niet worden gelezen; voor elk ervan geldt de standaardwaarde: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Shooting clock for target archery.</source>
        <translation>Schietklok voor het doelschieten met de handboog.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>bestand</translation>
    </message>
    <message>
        <source>A settings file (*.nclk) to open and apply at start-up.</source>
        <translation>Een instellingenbestand (*.nclk) dat bij het starten wordt geopend en toegepast.</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[bestand]</translation>
    </message>
    <message>
        <source>Only one settings file can be opened; %1 were given.</source>
        <translation>Er kan maar één instellingenbestand worden geopend; er zijn er %1 opgegeven.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Probeer &apos;%1 --help&apos; voor meer informatie.</translation>
    </message>
    <message>
        <source>Nockline is running already, but did not answer. Close it before starting it again.</source>
        <translation>Nockline draait al, maar antwoordt niet. Sluit het voordat u het opnieuw start.</translation>
    </message>
</context>
<context>
    <name>EndCounter</name>
    <message>
        <source>Practice %1</source>
        <translation>Proef %1</translation>
    </message>
    <message>
        <source>End %1 / %2</source>
        <translation>Serie %1 / %2</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Kan niet schrijven naar %1</translation>
    </message>
    <message>
        <source>Unable to write to %1: the file is too large to be a settings file (more than 1 MiB).</source>
        <translation>Kan niet schrijven naar %1: het bestand is te groot voor een instellingenbestand (meer dan 1 MiB).</translation>
    </message>
    <message>
        <source>Unable to write to %1: the settings would make the file larger than 1 MiB, too large to be a settings file.</source>
        <translation>Kan niet schrijven naar %1: met deze instellingen zou het bestand groter worden dan 1 MiB, te groot voor een instellingenbestand.</translation>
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
        <translation>Pijlen halen</translation>
    </message>
    <message>
        <source>Next Turn</source>
        <translation>Volgende</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Verder</translation>
    </message>
    <message>
        <source>Change Wave</source>
        <translation>Wissel</translation>
    </message>
    <message>
        <source>Start_stop</source>
        <translation>Start/stop</translation>
    </message>
    <message>
        <source>1 arrow</source>
        <translation>1 pijl</translation>
    </message>
    <message>
        <source>2 arrows</source>
        <translation>2 pijlen</translation>
    </message>
    <message>
        <source>3 arrows</source>
        <translation>3 pijlen</translation>
    </message>
    <message>
        <source>4 arrows</source>
        <translation>4 pijlen</translation>
    </message>
    <message>
        <source>5 arrows</source>
        <translation>5 pijlen</translation>
    </message>
    <message>
        <source>6 arrows</source>
        <translation>6 pijlen</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Volledig scherm</translation>
    </message>
    <message>
        <source>Reset Round</source>
        <translation>Serie opnieuw</translation>
    </message>
    <message>
        <source>Reset Wave</source>
        <translation>Groep opnieuw</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Reorder Wave Right</source>
        <translation>Groepen naar rechts wisselen</translation>
    </message>
    <message>
        <source>Reorder Wave Left</source>
        <translation>Groepen naar links wisselen</translation>
    </message>
    <message>
        <source>Start/stop music</source>
        <translation>Muziek starten/stoppen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Stop Single Arrows</source>
        <translation>Losse pijlen stoppen</translation>
    </message>
    <message>
        <source>Single Arrows</source>
        <translation>Losse pijlen</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Noodstop</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Hervatten</translation>
    </message>
    <message>
        <source>Event log</source>
        <translation>Gebeurtenissenlog</translation>
    </message>
    <message>
        <source>Next end</source>
        <translation>Volgende serie</translation>
    </message>
    <message>
        <source>Previous end</source>
        <translation>Vorige serie</translation>
    </message>
    <message>
        <source>Reset end count</source>
        <translation>Seriestand op nul zetten</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>The event log&apos;s folder could not be opened: %1</source>
        <translation>De map van het gebeurtenissenlog kon niet worden geopend: %1</translation>
    </message>
    <message>
        <source>A period is running. Close the clock anyway?</source>
        <translation>Er loopt een periode. De klok toch sluiten?</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Recente bestanden</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Ongedaan maken</translation>
    </message>
</context>
<context>
    <name>NocklineApplication</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Er is een onbekende fout opgetreden.</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The sound output %1 is open again.</source>
        <translation>De geluidsuitvoer %1 is weer open.</translation>
    </message>
    <message>
        <source>The sound output was lost; the signals sound again as soon as it is back.</source>
        <translation>De geluidsuitvoer is weggevallen; de signalen klinken weer zodra die terug is.</translation>
    </message>
    <message>
        <source>No sound output can be opened; the signals sound as soon as one can.</source>
        <translation>Er kan geen geluidsuitvoer worden geopend; de signalen klinken zodra het kan.</translation>
    </message>
</context>
<context>
    <name>QtMediaPlayer</name>
    <message>
        <source>File not found</source>
        <translation>Bestand niet gevonden</translation>
    </message>
    <message>
        <source>Cannot play %1: %2</source>
        <translation>Kan %1 niet afspelen: %2</translation>
    </message>
</context>
<context>
    <name>RemoteCommands</name>
    <message>
        <source>The command failed</source>
        <translation>De opdracht is mislukt</translation>
    </message>
</context>
<context>
    <name>RemoteDescriptionDialog</name>
    <message>
        <source>Connect a phone</source>
        <translation>Telefoon verbinden</translation>
    </message>
    <message>
        <source>The remote control is switched off.</source>
        <translation>De afstandsbediening staat uit.</translation>
    </message>
    <message>
        <source>Or open %1 and enter the password:</source>
        <translation>Of open %1 en voer het wachtwoord in:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Code tonen</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefoon</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Laatst gezien</translation>
    </message>
    <message>
        <source>Disconnect all phones</source>
        <translation>Alle telefoons loskoppelen</translation>
    </message>
    <message>
        <source>Paired phones: none</source>
        <translation>Gekoppelde telefoons: geen</translation>
    </message>
    <message>
        <source>Paired phones: %1</source>
        <translation>Gekoppelde telefoons: %1</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>verbonden</translation>
    </message>
    <message>
        <source>Scan with the phone&apos;s camera: the code pairs one phone, within 5 minutes.</source>
        <translation>Scan met de camera van de telefoon: de code koppelt één telefoon, binnen 5 minuten.</translation>
    </message>
    <message>
        <source>This code has been used or has expired. Open this window again for a new one.</source>
        <translation>Deze code is gebruikt of verlopen. Open dit venster opnieuw voor een nieuwe.</translation>
    </message>
    <message>
        <source>Remote Control for Nockline FMX</source>
        <translation>Afstandsbediening voor Nockline FMX</translation>
    </message>
    <message>
        <source>Nockline FMX can be run from phones on the same network. Set &quot;Enable Remote Control&quot; in Setup. Each start of the program makes a new random password; for a tournament you can set your own in Setup or in a settings file. Changing the password or switching the remote control off disconnects every phone.</source>
        <translation>Nockline FMX is te bedienen vanaf telefoons in hetzelfde netwerk: zet „Afstandsbediening aan“ aan in Instellingen. Elke start maakt een nieuw willekeurig wachtwoord; voor een wedstrijd kunt u zelf een wachtwoord instellen in Instellingen of een instellingenbestand. Wachtwoord wijzigen of de afstandsbediening uitzetten koppelt alle telefoons los.</translation>
    </message>
    <message>
        <source>The remote control is a web page served by this clock: there is no app to download. Scan the code on the right with the phone&apos;s camera, or open the address in the phone&apos;s browser, enter the password and press &quot;Connect&quot;. Phone and clock must be on the same network; no Internet connection is needed.</source>
        <translation>De afstandsbediening is een webpagina die deze klok zelf aanbiedt: er is geen app te downloaden. Scan de code rechts met de camera van de telefoon, of open het adres in de browser van de telefoon, voer het wachtwoord in en druk op „Verbinden”. Telefoon en klok moeten in hetzelfde netwerk zitten; een internetverbinding is niet nodig.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Follower displays</source>
        <translation>Volgschermen</translation>
    </message>
    <message>
        <source>Any screen with a browser can show this clock: a TV, a tablet, a small computer in kiosk mode. Scan the code with it, or open %1 in its browser. A display only reads: it needs no password and cannot control the clock.</source>
        <translation>Elk scherm met een browser kan deze klok tonen: een tv, een tablet, een kleine computer in kioskmodus. Scan de code ermee of open %1 in de browser. Een scherm leest alleen: het heeft geen wachtwoord nodig en kan de klok niet bedienen.</translation>
    </message>
    <message>
        <source>en</source>
        <comment>language code of the phone pictures</comment>
        <extracomment>The code of this language (de, en, es, fr, it, nl): the window shows the phone page&apos;s pictures taken in it.</extracomment>
        <translation>nl</translation>
    </message>
</context>
<context>
    <name>RemoteHttpFront</name>
    <message>
        <source>No free port from %1 to %2: %3</source>
        <translation>Geen vrije poort van %1 tot %2: %3</translation>
    </message>
    <message>
        <source>No extension was agreed</source>
        <translation>Er is geen extensie afgesproken</translation>
    </message>
    <message>
        <source>Frames from a remote must be masked</source>
        <translation>Frames van een afstandsbediening moeten gemaskeerd zijn</translation>
    </message>
    <message>
        <source>Not a valid WebSocket frame</source>
        <translation>Geen geldig WebSocket-frame</translation>
    </message>
    <message>
        <source>message too large</source>
        <translation>bericht te groot</translation>
    </message>
    <message>
        <source>Only text messages are understood</source>
        <translation>Alleen tekstberichten worden begrepen</translation>
    </message>
    <message>
        <source>Text messages must be UTF-8</source>
        <translation>Tekstberichten moeten UTF-8 zijn</translation>
    </message>
</context>
<context>
    <name>RemotePairingStore</name>
    <message>
        <source>other users can read or change it</source>
        <translation>andere gebruikers kunnen het lezen of wijzigen</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>het kan niet worden gelezen (%1)</translation>
    </message>
    <message>
        <source>The phones&apos; pairings were not restored from %1: %2. Phones paired before must pair again, with the password shown in Setup.</source>
        <translation>De koppelingen van de telefoons zijn niet hersteld uit %1: %2. Eerder gekoppelde telefoons moeten opnieuw koppelen, met het wachtwoord uit Instellingen.</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>het bestand is leeg</translation>
    </message>
    <message>
        <source>it is not a Nockline pairings file</source>
        <translation>het is geen koppelingsbestand van Nockline</translation>
    </message>
    <message>
        <source>the file is damaged or cut short</source>
        <translation>het bestand is beschadigd of afgebroken</translation>
    </message>
    <message>
        <source>it was written by a newer version of Nockline</source>
        <translation>het is geschreven door een nieuwere versie van Nockline</translation>
    </message>
    <message>
        <source>its folder %1 cannot be made the user&apos;s own</source>
        <translation>de map %1 kan niet alleen voor de gebruiker worden gemaakt</translation>
    </message>
</context>
<context>
    <name>RemoteServer</name>
    <message>
        <source>The remote control cannot listen on the network: %1</source>
        <translation>De afstandsbediening kan niet luisteren op het netwerk: %1</translation>
    </message>
    <message>
        <source>Remote control switched off</source>
        <translation>Afstandsbediening uitgeschakeld</translation>
    </message>
    <message>
        <source>The clock has ended the pairing</source>
        <translation>De klok heeft de koppeling beëindigd</translation>
    </message>
    <message>
        <source>The phones&apos; pairings cannot be kept in %1: %2. After a restart, phones must pair again.</source>
        <translation>De koppelingen van de telefoons kunnen niet worden bewaard in %1: %2. Na een herstart moeten de telefoons opnieuw koppelen.</translation>
    </message>
    <message>
        <source>The clock is closing</source>
        <translation>De klok wordt afgesloten</translation>
    </message>
</context>
<context>
    <name>RemoteService</name>
    <message>
        <source>Not paired in time</source>
        <translation>Niet op tijd gekoppeld</translation>
    </message>
    <message>
        <source>Too many messages</source>
        <translation>Te veel berichten</translation>
    </message>
    <message>
        <source>Unpaired</source>
        <translation>Ontkoppeld</translation>
    </message>
    <message>
        <source>The clock has ended the pairing</source>
        <translation>De klok heeft de koppeling beëindigd</translation>
    </message>
    <message>
        <source>The pairing has ended</source>
        <translation>De koppeling is beëindigd</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Gesloten</translation>
    </message>
    <message>
        <source>A display only reads</source>
        <translation>Een scherm leest alleen</translation>
    </message>
    <message>
        <source>Follower displays switched off</source>
        <translation>Volgschermen uitgeschakeld</translation>
    </message>
</context>
<context>
    <name>RoundJournal</name>
    <message>
        <source>The round cannot be kept for a restart (%1): should the clock end unexpectedly, it starts afresh.</source>
        <translation>De serie kan niet worden bewaard voor een herstart (%1): stopt de klok onverwacht, dan begint ze opnieuw.</translation>
    </message>
    <message>
        <source>The round of the last run could not be restored from %1: %2.</source>
        <translation>De serie van de vorige keer kon niet worden hersteld uit %1: %2.</translation>
    </message>
</context>
<context>
    <name>RoundPreset</name>
    <message>
        <source>Individual, 3 arrows (2 min)</source>
        <translation>Individueel, 3 pijlen (2 min)</translation>
    </message>
    <message>
        <source>Individual, 6 arrows (4 min)</source>
        <translation>Individueel, 6 pijlen (4 min)</translation>
    </message>
    <message>
        <source>Team, 6 arrows (2 min)</source>
        <translation>Team, 6 pijlen (2 min)</translation>
    </message>
    <message>
        <source>Mixed team, 4 arrows (80 s)</source>
        <translation>Gemengd team, 4 pijlen (80 s)</translation>
    </message>
    <message>
        <source>Individual shoot-off, 1 arrow (40 s)</source>
        <translation>Individuele shoot-off, 1 pijl (40 s)</translation>
    </message>
    <message>
        <source>Team shoot-off, 3 arrows (1 min)</source>
        <translation>Team-shoot-off, 3 pijlen (1 min)</translation>
    </message>
    <message>
        <source>Mixed team shoot-off, 2 arrows (40 s)</source>
        <translation>Shoot-off gemengd team, 2 pijlen (40 s)</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>System default</source>
        <translation>Standaard</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (niet aangesloten)</translation>
    </message>
    <message>
        <source>Setup Veldmark NocklineFMX</source>
        <translation>Instellingen Veldmark NocklineFMX</translation>
    </message>
    <message>
        <source>Tournament name</source>
        <translation>Wedstrijd</translation>
    </message>
    <message>
        <source> Waves </source>
        <translation> Groepen </translation>
    </message>
    <message>
        <source>Show Waveletters</source>
        <translation>Groepsletters tonen</translation>
    </message>
    <message>
        <source>Number Waves</source>
        <translation>Aantal</translation>
    </message>
    <message>
        <source>Wave texts</source>
        <translation>Groepen</translation>
    </message>
    <message>
        <source>Reorder Wave text after end</source>
        <translation>Groepen wisselen na serie</translation>
    </message>
    <message>
        <source> Timing </source>
        <translation> Tijden </translation>
    </message>
    <message>
        <source>Total Shooting time</source>
        <translation>Schiettijd totaal</translation>
    </message>
    <message>
        <source>Max 240</source>
        <translation>Max 240</translation>
    </message>
    <message>
        <source>Yellow Shooting time</source>
        <translation>Gele tijd</translation>
    </message>
    <message>
        <source>Red Prepare time</source>
        <translation>Rode tijd</translation>
    </message>
    <message>
        <source>One Arrow time</source>
        <translation>Tijd per pijl</translation>
    </message>
    <message>
        <source>Round type</source>
        <translation>Formaat</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigen</translation>
    </message>
    <message>
        <source> Remote Control </source>
        <translation> Afstandsbediening </translation>
    </message>
    <message>
        <source>Enable Remote Control</source>
        <translation>Afstandsbediening aan</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Code tonen</translation>
    </message>
    <message>
        <source>Remote Control for Nockline FMX</source>
        <translation>Afstandsbediening voor Nockline FMX</translation>
    </message>
    <message>
        <source> Adverts </source>
        <translation> Reclame </translation>
    </message>
    <message>
        <source>Enable Advertisments</source>
        <translation>Reclame tonen</translation>
    </message>
    <message>
        <source>Path to advert library</source>
        <translation>Map met reclame</translation>
    </message>
    <message>
        <source> Music </source>
        <translation> Muziek </translation>
    </message>
    <message>
        <source>Enable Music</source>
        <translation>Muziek aan</translation>
    </message>
    <message>
        <source>Path to music library</source>
        <translation>Muziekmap</translation>
    </message>
    <message>
        <source>Signals on</source>
        <translation>Signalen via</translation>
    </message>
    <message>
        <source>Sound output of the signals</source>
        <translation>Geluidsuitvoer van de signalen</translation>
    </message>
    <message>
        <source>Test signal</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Save Settings as</source>
        <translation>Opslaan als</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systeemtaal</translation>
    </message>
    <message>
        <source>Load NocklineFMX configuration</source>
        <translation>NocklineFMX-configuratie laden</translation>
    </message>
    <message>
        <source>Nockline FMX files (.nclk)</source>
        <translation>Nockline FMX-bestanden (.nclk)</translation>
    </message>
    <message>
        <source>Alternating...</source>
        <translation>Afwisselend...</translation>
    </message>
    <message>
        <source> Ends </source>
        <translation> Series </translation>
    </message>
    <message>
        <source>Count ends</source>
        <translation>Series tellen</translation>
    </message>
    <message>
        <source>Practice ends</source>
        <translation>Proefseries</translation>
    </message>
    <message>
        <source>Scoring ends</source>
        <translation>Telseries</translation>
    </message>
    <message>
        <source>Keyboard and presenter control</source>
        <translation>Toetsenbord en presenter</translation>
    </message>
    <message>
        <source>Space, Enter, Page Down, Right: Start. B, &apos;.&apos;: Stop. E: Emergency Stop. R: Resume. 1-6: single arrows. M: music. F11, Escape: full screen.</source>
        <translation>Spatie, Enter, Page Down, Rechts: Start. B, &apos;.&apos;: Stop. E: Noodstop. R: Hervatten. 1-6: losse pijlen. M: muziek. F11, Escape: volledig scherm.</translation>
    </message>
    <message>
        <source>Displays</source>
        <translation>Schermen</translation>
    </message>
    <message>
        <source>Follower displays: any browser on the network can show the clock at /display</source>
        <translation>Volgschermen: elke browser in het netwerk kan de klok tonen op /display</translation>
    </message>
</context>
<context>
    <name>StrictInt</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is geen geldig geheel getal</translation>
    </message>
</context>
</TS>
