<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Tavrin</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Signed out</source>
        <translation>Abgemeldet</translation>
    </message>
    <message>
        <source>You are signed out, but your sign-in could not be deleted from this computer yet. Tavrin keeps trying by itself; you need to do nothing. If you see this often, tell whoever looks after this computer.</source>
        <translation>Sie sind abgemeldet, aber Ihre Anmeldung konnte noch nicht von diesem Computer gelöscht werden. Tavrin versucht es von selbst weiter; Sie müssen nichts tun. Wenn Sie diese Meldung öfter sehen, sagen Sie bitte der Person Bescheid, die diesen Computer betreut.</translation>
    </message>
    <message>
        <source>Please ask whoever set up this terminal to finish setting it up</source>
        <translation>Bitte wenden Sie sich an die Person, die dieses Terminal eingerichtet hat: Die Einrichtung ist noch nicht abgeschlossen</translation>
    </message>
    <message>
        <source>Please ask whoever set up this terminal to correct its settings</source>
        <translation>Bitte wenden Sie sich an die Person, die dieses Terminal eingerichtet hat: Die Einstellungen müssen korrigiert werden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>That is usually your shop&apos;s administrator. Tavrin cannot start until it knows which backend to sign in to; what they need is below.</source>
        <translation>Das ist meist der Administrator Ihres Geschäfts. Tavrin kann erst starten, wenn es weiß, bei welchem Backend es sich anmelden soll; was dafür nötig ist, steht unten.</translation>
    </message>
    <message>
        <source>For the administrator: no backend is set for this terminal. Add this line to %1, with your shop&apos;s backend:</source>
        <translation>Für den Administrator: Für dieses Terminal ist kein Backend eingestellt. Fügen Sie diese Zeile mit dem Backend Ihres Geschäfts in %1 ein:</translation>
    </message>
    <message>
        <source>For the local demo backend (the tavrin-devbackend package), the line is:</source>
        <translation>Für das lokale Demo-Backend (Paket tavrin-devbackend) lautet die Zeile:</translation>
    </message>
    <message>
        <source>Then start Tavrin again.</source>
        <translation>Starten Sie Tavrin danach neu.</translation>
    </message>
    <message>
        <source>That is usually your shop&apos;s administrator. Tavrin cannot start with its settings as they are; what they need is below.</source>
        <translation>Das ist meist der Administrator Ihres Geschäfts. Mit den aktuellen Einstellungen kann Tavrin nicht starten; was dafür nötig ist, steht unten.</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses the backend it was given.</source>
        <translation>Für den Administrator: Tavrin lehnt das angegebene Backend ab.</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses line %1 of %2:</source>
        <translation>Für den Administrator: Tavrin lehnt Zeile %1 in %2 ab:</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses %1.</source>
        <translation>Für den Administrator: Tavrin lehnt %1 ab.</translation>
    </message>
    <message>
        <source>Correct the line or remove it, then start Tavrin again.</source>
        <translation>Korrigieren oder entfernen Sie die Zeile und starten Sie Tavrin danach neu.</translation>
    </message>
    <message>
        <source>Correct it, then start Tavrin again.</source>
        <translation>Korrigieren Sie das und starten Sie Tavrin danach neu.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>user not found</source>
        <translation>Benutzer nicht gefunden</translation>
    </message>
    <message>
        <source>program not found</source>
        <translation>Programm nicht gefunden</translation>
    </message>
    <message>
        <source>Failed to save customer</source>
        <translation>Kunde konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Please select an event on the menu.</source>
        <translation>Bitte wählen Sie im Menü eine Veranstaltung.</translation>
    </message>
    <message>
        <source>Failed to verify event code.</source>
        <translation>Der Ticketcode konnte nicht geprüft werden.</translation>
    </message>
    <message>
        <source>Failed to load Events</source>
        <translation>Veranstaltungen konnten nicht geladen werden</translation>
    </message>
    <message>
        <source>Failed to load programs</source>
        <translation>Programme konnten nicht geladen werden</translation>
    </message>
    <message>
        <source>Please select program on the menu.</source>
        <translation>Bitte wählen Sie im Menü ein Programm.</translation>
    </message>
    <message>
        <source>Failed to capture customer points.</source>
        <translation>Die Punkte konnten nicht gutgeschrieben werden.</translation>
    </message>
    <message>
        <source>Error, please restart app.</source>
        <translation>Fehler – bitte starten Sie die App neu.</translation>
    </message>
    <message>
        <source>Your session has ended. Please sign in again.</source>
        <translation>Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>Network module unavailable</source>
        <translation>Netzwerkmodul nicht verfügbar</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>The backend did not answer within %1.</source>
        <translation>Das Backend hat nicht innerhalb von %1 geantwortet.</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>Connection closed by the server</source>
        <translation>Verbindung vom Server getrennt</translation>
    </message>
    <message>
        <source>Server not found: %1</source>
        <translation>Server nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Zeitüberschreitung der Verbindung</translation>
    </message>
    <message>
        <source>The backend stopped answering for %1.</source>
        <translation>Das Backend hat %1 lang nicht mehr geantwortet.</translation>
    </message>
    <message>
        <source>Network unavailable</source>
        <translation>Netzwerk nicht verfügbar</translation>
    </message>
    <message>
        <source>Request failed</source>
        <translation>Anfrage fehlgeschlagen</translation>
    </message>
    <message>
        <source>Media module unavailable</source>
        <translation>Medienmodul nicht verfügbar</translation>
    </message>
    <message>
        <source>%1 was disconnected</source>
        <translation>%1 wurde getrennt</translation>
    </message>
    <message>
        <source>QR scanner</source>
        <translation>QR-Scanner</translation>
    </message>
    <message>
        <source>No camera found</source>
        <translation>Keine Kamera gefunden</translation>
    </message>
    <message>
        <source>Camera unavailable</source>
        <translation>Kamera nicht verfügbar</translation>
    </message>
    <message>
        <source>Camera unavailable: %1</source>
        <translation>Kamera nicht verfügbar: %1</translation>
    </message>
    <message>
        <source>Starting camera…</source>
        <translation>Kamera wird gestartet …</translation>
    </message>
    <message>
        <source>About Us</source>
        <extracomment>Heading and top bar title of the about screen</extracomment>
        <translation>Über uns</translation>
    </message>
    <message>
        <source>We connect great products and services with the masses, bringing a sense of nostalgia and appreciation for great service.</source>
        <translation>Wir bringen großartige Produkte und Dienstleistungen zu den Menschen – mit einem Hauch Nostalgie und echter Wertschätzung für guten Service.</translation>
    </message>
    <message>
        <source>Our simple rewards system helps businesses celebrate their loyal customers, enhancing the shopping experience and encouraging lasting connections.</source>
        <translation>Unser einfaches Bonussystem hilft Geschäften, ihre Stammkunden zu belohnen: Das macht das Einkaufen schöner und schafft dauerhafte Kundenbeziehungen.</translation>
    </message>
    <message>
        <source>Rate Us on App Store</source>
        <extracomment>Button on the about screen: opens the terminal&apos;s page in the desktop&apos;s software centre</extracomment>
        <translation>Im App Store bewerten</translation>
    </message>
    <message>
        <source>Backend: %1</source>
        <extracomment>Small line at the foot of the about screen; %1 is the server address this terminal uses</extracomment>
        <translation>Backend: %1</translation>
    </message>
    <message>
        <source>Please enter customer card number:</source>
        <translation>Bitte geben Sie die Kartennummer des Kunden ein:</translation>
    </message>
    <message>
        <source>Card Number</source>
        <extracomment>Label of the field for a loyalty card&apos;s number
----------
Tile on the loyalty home: opens the screen where a customer&apos;s card number is typed</extracomment>
        <translation>Kartennummer</translation>
    </message>
    <message>
        <source>Please enter a valid 16-digit card number</source>
        <translation>Bitte geben Sie eine gültige 16-stellige Kartennummer ein</translation>
    </message>
    <message>
        <source>Capture Card Number</source>
        <extracomment>Top bar title of the screen where a card number is typed to load a stamp</extracomment>
        <translation>Kartennummer eingeben</translation>
    </message>
    <message>
        <source>Please enter customer phone number:</source>
        <translation>Bitte geben Sie die Telefonnummer des Kunden ein:</translation>
    </message>
    <message>
        <source>Capture Phone Number</source>
        <extracomment>Top bar title of the screen where a phone number is typed to load a stamp</extracomment>
        <translation>Telefonnummer eingeben</translation>
    </message>
    <message>
        <source>Scan Barcode | QR Code</source>
        <extracomment>Top bar title of the camera scan screens: a barcode or a QR code is read</extracomment>
        <translation>Barcode | QR-Code scannen</translation>
    </message>
    <message>
        <source>Event Code</source>
        <extracomment>Label of the field for a ticket&apos;s code</extracomment>
        <translation>Ticketcode</translation>
    </message>
    <message>
        <source>Please enter a code.</source>
        <translation>Bitte geben Sie einen Code ein.</translation>
    </message>
    <message>
        <source>Capture Code</source>
        <extracomment>Top bar title of the screen where a ticket&apos;s code is typed to check it</extracomment>
        <translation>Code eingeben</translation>
    </message>
    <message>
        <source>🎟 Event Ticket Scanner</source>
        <extracomment>Tile on the home screen: opens the door&apos;s ticket checking</extracomment>
        <translation>🎟 Ticketkontrolle</translation>
    </message>
    <message>
        <source>🎁 Loyalty Program Scanner</source>
        <extracomment>Tile on the home screen: opens the loyalty stamps</extracomment>
        <translation>🎁 Treueprogramm</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Tile on the home screen and the settings screen&apos;s title (a noun)
----------
Drawer entry: opens the settings screen</extracomment>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Let’s get started with your journey!</source>
        <translation>Legen Sie los!</translation>
    </message>
    <message>
        <source>Home</source>
        <extracomment>Top bar title of the home screens (a noun: the starting screen)
----------
Drawer entry: opens the start screen
----------
Button of the capture and registration forms: back to the start screen</extracomment>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Welcome, %1 👋</source>
        <extracomment>The home screen&apos;s greeting; %1 is the signed-in person&apos;s name</extracomment>
        <translation>Willkommen, %1 👋</translation>
    </message>
    <message>
        <source>Select Event</source>
        <extracomment>Counter card of the events home, in place of the event&apos;s name: none is chosen yet</extracomment>
        <translation>Veranstaltung wählen</translation>
    </message>
    <message>
        <source>Scans: %1</source>
        <extracomment>Counter card of the events home: the tickets let in on this terminal; %1 is the count</extracomment>
        <translation>Scans: %1</translation>
    </message>
    <message>
        <source>Scans</source>
        <extracomment>Accessible name of the counter card&apos;s bar-chart icon on the events home (a noun)</extracomment>
        <translation>Scans</translation>
    </message>
    <message>
        <source>Enter Code</source>
        <extracomment>Card button on the events home: opens the screen where a ticket&apos;s code is typed</extracomment>
        <translation>Code eingeben</translation>
    </message>
    <message>
        <source>Scan</source>
        <extracomment>Tile on a home screen (a verb): opens the camera scanner</extracomment>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>Events Home</source>
        <extracomment>Top bar title of the ticket checking&apos;s home screen</extracomment>
        <translation>Veranstaltungen</translation>
    </message>
    <message>
        <source>Select a Program</source>
        <extracomment>Counter card of the loyalty home, in place of the program&apos;s name: none is chosen yet</extracomment>
        <translation>Programm wählen</translation>
    </message>
    <message>
        <source>Stamps: %1</source>
        <extracomment>Counter card of the loyalty home: the stamps loaded on this terminal; %1 is the count</extracomment>
        <translation>Stempel: %1</translation>
    </message>
    <message>
        <source>Stamps</source>
        <extracomment>Accessible name of the counter card&apos;s bar-chart icon on the loyalty home</extracomment>
        <translation>Stempel</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <extracomment>Tile on the loyalty home: opens the screen where a customer&apos;s phone number is typed</extracomment>
        <translation>Telefonnummer</translation>
    </message>
    <message>
        <source>Add User</source>
        <extracomment>Tile on the loyalty home: opens the form that registers a new customer</extracomment>
        <translation>Neuer Kunde</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of the dialog after a refused sign-in (a noun)</extracomment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Incorrect username or password. If you&apos;ve forgotten your password, please reset it on the portal.</source>
        <translation>Benutzername oder Passwort falsch. Wenn Sie Ihr Passwort vergessen haben, setzen Sie es bitte im Portal zurück.</translation>
    </message>
    <message>
        <source>Sign-in not saved</source>
        <translation>Anmeldung nicht gespeichert</translation>
    </message>
    <message>
        <source>You are signed in and can work as usual, but your sign-in could not be saved on this computer. The next time Tavrin starts, you will need to sign in again. If you see this often, tell whoever looks after this computer.</source>
        <translation>Sie sind angemeldet und können wie gewohnt arbeiten, aber Ihre Anmeldung konnte auf diesem Computer nicht gespeichert werden. Beim nächsten Start von Tavrin müssen Sie sich erneut anmelden. Wenn Sie diese Meldung öfter sehen, sagen Sie bitte der Person Bescheid, die diesen Computer betreut.</translation>
    </message>
    <message>
        <source>Logging you in...</source>
        <extracomment>Shown for a moment while a stored sign-in is checked</extracomment>
        <translation>Sie werden angemeldet …</translation>
    </message>
    <message>
        <source>Login</source>
        <extracomment>Title of the sign-in screen (its bar and its card) and the button that signs in</extracomment>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Tavrin icon</source>
        <extracomment>Accessible name of the product&apos;s icon on the sign-in card</extracomment>
        <translation>Tavrin-Symbol</translation>
    </message>
    <message>
        <source>Your Email...</source>
        <extracomment>Placeholder of the sign-in&apos;s e-mail field</extracomment>
        <translation>Ihre E-Mail-Adresse …</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Placeholder of the sign-in&apos;s password field</extracomment>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Onboard Customer</source>
        <extracomment>Top bar title of the form that registers a new customer in the loyalty program</extracomment>
        <translation>Kunde anlegen</translation>
    </message>
    <message>
        <source>Customer Name</source>
        <translation>Kundenname</translation>
    </message>
    <message>
        <source>Email (Optional)</source>
        <translation>E-Mail (optional)</translation>
    </message>
    <message>
        <source>Opt-in for Marketing</source>
        <extracomment>Switch on the new customer&apos;s form: the customer agrees to receive marketing</extracomment>
        <translation>Marketing-Einwilligung</translation>
    </message>
    <message>
        <source>Enter all required fields!</source>
        <translation>Bitte alle Pflichtfelder ausfüllen!</translation>
    </message>
    <message>
        <source>Customer successfully onboarded!</source>
        <translation>Kunde erfolgreich angelegt!</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <extracomment>Notice after the backend refused a new customer; %1 is its reason, as it sends it</extracomment>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <extracomment>The introduction screen&apos;s one button, in capitals: leads to the sign-in</extracomment>
        <translation>LOS GEHT’S</translation>
    </message>
    <message>
        <source>selected</source>
        <extracomment>Read out after a program&apos;s or event&apos;s name in the settings lists: the terminal&apos;s choice</extracomment>
        <translation>ausgewählt</translation>
    </message>
    <message>
        <source>not selected</source>
        <extracomment>Read out after a program&apos;s or event&apos;s name in the settings lists: not the terminal&apos;s choice</extracomment>
        <translation>nicht ausgewählt</translation>
    </message>
    <message>
        <source>Programs</source>
        <extracomment>Heading of the settings screen&apos;s list of loyalty programs, and the list&apos;s accessible name</extracomment>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Events</source>
        <extracomment>Heading of the settings screen&apos;s list of events, and the list&apos;s accessible name</extracomment>
        <translation>Veranstaltungen</translation>
    </message>
    <message>
        <source>Program list error</source>
        <extracomment>Accessible name of the line that tells why the programs could not be loaded</extracomment>
        <translation>Fehler beim Laden der Programme</translation>
    </message>
    <message>
        <source>Event list error</source>
        <extracomment>Accessible name of the line that tells why the events could not be loaded</extracomment>
        <translation>Fehler beim Laden der Veranstaltungen</translation>
    </message>
    <message>
        <source>Dialog</source>
        <extracomment>Accessible name of a dialog that has no title</extracomment>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Error!</source>
        <extracomment>Title of the dialog that reports a failed request</extracomment>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>%1 / %2 points</source>
        <extracomment>A customer&apos;s points against the program&apos;s goal: %1 the balance, %2 the goal</extracomment>
        <translation>%1 / %2 Punkte</translation>
    </message>
    <message>
        <source>Points Captured!</source>
        <extracomment>Title of the dialog after a stamp was given, while the goal is not reached yet</extracomment>
        <translation>Punkte gutgeschrieben!</translation>
    </message>
    <message>
        <source>Customer points successfully saved.</source>
        <translation>Die Punkte des Kunden wurden gespeichert.</translation>
    </message>
    <message>
        <source>Progress towards the goal</source>
        <translation>Fortschritt zum Ziel</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>How far the customer is towards the goal, read out by a screen reader: %1 the percentage</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Success animation</source>
        <translation>Erfolgsanimation</translation>
    </message>
    <message>
        <source>Goal Reached!</source>
        <extracomment>Title of the dialog after the stamp that completes the customer&apos;s goal</extracomment>
        <translation>Ziel erreicht!</translation>
    </message>
    <message>
        <source>Congratulations! Customer has reached their goal!</source>
        <translation>Glückwunsch! Der Kunde hat sein Ziel erreicht!</translation>
    </message>
    <message>
        <source>Scan Code</source>
        <extracomment>Caption above the scanner&apos;s buttons on the scan screens</extracomment>
        <translation>Code scannen</translation>
    </message>
    <message>
        <source>loading</source>
        <extracomment>Flash or camera button while the camera has not reported its state yet</extracomment>
        <translation>lädt …</translation>
    </message>
    <message>
        <source>pause</source>
        <extracomment>Button: pauses the scanner&apos;s camera</extracomment>
        <translation>Pause</translation>
    </message>
    <message>
        <source>resume</source>
        <extracomment>Button: resumes the paused scanner&apos;s camera</extracomment>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Flash: true</source>
        <extracomment>Flash button: the camera&apos;s flash is on</extracomment>
        <translation>Blitz: an</translation>
    </message>
    <message>
        <source>Flash: false</source>
        <extracomment>Flash button: the camera&apos;s flash is off</extracomment>
        <translation>Blitz: aus</translation>
    </message>
    <message>
        <source>Camera facing front</source>
        <extracomment>Camera button: the scanner uses the camera on the screen&apos;s side</extracomment>
        <translation>Kamera: vorne</translation>
    </message>
    <message>
        <source>Camera facing back</source>
        <extracomment>Camera button: the scanner uses the camera on the back of the device</extracomment>
        <translation>Kamera: hinten</translation>
    </message>
    <message>
        <source>Error animation</source>
        <translation>Fehleranimation</translation>
    </message>
    <message>
        <source>Ticket Valid</source>
        <extracomment>Title of the verdict on a scanned ticket that lets the holder in</extracomment>
        <translation>Ticket gültig</translation>
    </message>
    <message>
        <source>Ticket Invalid</source>
        <extracomment>Title of the verdict on a scanned ticket that is refused</extracomment>
        <translation>Ticket ungültig</translation>
    </message>
    <message>
        <source>The ticket is valid!</source>
        <translation>Das Ticket ist gültig!</translation>
    </message>
    <message>
        <source>This ticket is not recognized. Please try again.</source>
        <translation>Dieses Ticket wurde nicht erkannt. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Valid Ticket! Access Granted.</source>
        <translation>Gültiges Ticket! Einlass gewährt.</translation>
    </message>
    <message>
        <source>Invalid Ticket! Access Denied.</source>
        <translation>Ungültiges Ticket! Kein Einlass.</translation>
    </message>
    <message>
        <source>Choose country</source>
        <extracomment>Name of the phone field&apos;s country picker for assistive technology</extracomment>
        <translation>Land wählen</translation>
    </message>
    <message>
        <source>Search country</source>
        <extracomment>Prompt in the country picker&apos;s search box: type a country&apos;s name or dial code</extracomment>
        <translation>Land suchen</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Länder</translation>
    </message>
    <message>
        <source>Logout</source>
        <extracomment>Drawer entry: signs the staff member out</extracomment>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Navigation menu</source>
        <translation>Navigationsmenü</translation>
    </message>
    <message>
        <source>Close navigation menu</source>
        <translation>Navigationsmenü schließen</translation>
    </message>
    <message>
        <source>User: %1</source>
        <extracomment>The drawer&apos;s line naming the signed-in staff member; %1 is the name</extracomment>
        <translation>Benutzer: %1</translation>
    </message>
    <message>
        <source>Loyalty Loader</source>
        <extracomment>Drawer entry: opens the screen that gives loyalty stamps to customers</extracomment>
        <translation>Treueprogramm</translation>
    </message>
    <message>
        <source>Ticket Scanner</source>
        <extracomment>Drawer entry: opens the screen that checks event tickets at the door</extracomment>
        <translation>Ticketkontrolle</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Drawer entry: opens the screen about the program and the company</extracomment>
        <translation>Über uns</translation>
    </message>
    <message>
        <source>Loading</source>
        <extracomment>Accessible name of a spinner while a request runs</extracomment>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <source>Submit</source>
        <extracomment>The button that sends a form</extracomment>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Invalid Mobile Number</source>
        <translation>Ungültige Telefonnummer</translation>
    </message>
    <message>
        <source>Country: %1, +%2</source>
        <extracomment>Accessible name of the phone field&apos;s country button: %1 the country&apos;s name, %2 its calling code</extracomment>
        <translation>Land: %1, +%2</translation>
    </message>
    <message>
        <source>Open navigation menu</source>
        <translation>Navigationsmenü öffnen</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>Tooltip of the button that opens the navigation drawer</extracomment>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Failed to log in</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to verify code</source>
        <translation>Code konnte nicht geprüft werden</translation>
    </message>
    <message>
        <source>Failed to fetch events</source>
        <translation>Veranstaltungen konnten nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Failed to fetch programs</source>
        <translation>Programme konnten nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Failed to load points</source>
        <translation>Punkte konnten nicht geladen werden</translation>
    </message>
    <message>
        <source>Camera facing %1</source>
        <extracomment>Camera button: %1 is the camera&apos;s own name, as the device gives it</extracomment>
        <translation>Kamera: %1</translation>
    </message>
</context>
</TS>
