; Ein Menue mit einer Tabelle von JP-Befehlen, angesprungen mit dem Index
; mal drei (ADD HL,DE dreimal); die Befehlsbuchstaben mit CPIR gesucht;
; eine Tabelle von Abstaenden zu einer Basis mit ADC A,H / SUB L; die
; Wahl des Untermenues ueber einen Vektor, den das Programm in seinen
; eigenen JP-Befehl schreibt.
TASTE   EQU 07FAh
        ORG 4800h
start:  LD SP,1A00h
        LD HL,mmain
        LD (menu+1),HL
again:  RST 18h
        DEFM "WAHL",':'+80h
        CALL TASTE
        LD HL,letters
        LD BC,nlet
        CPIR
        JR NZ,again
        LD A,nlet-1
        SUB C
        LD E,A
        LD D,0
        LD HL,jtab
        ADD HL,DE
        ADD HL,DE
        ADD HL,DE
        CALL jphl
        JR again

jphl:   JP (HL)

letters:
        DEFM "NLSE"
nlet    EQU $-letters

jtab:   JP cnew
        JP cload
        JP csave
        JP cexit

cnew:   XOR A
        LD (count),A
        JP menu
cload:  LD A,1
        JR cnum
csave:  LD A,2
cnum:   LD HL,offs
        LD E,A
        LD D,0
        ADD HL,DE
        LD A,(HL)
        LD HL,base
        ADD A,L
        LD L,A
        ADC A,H
        SUB L
        LD H,A
        JP (HL)
cexit:  LD HL,msub
        LD (menu+1),HL
        RET

menu:   JP 0000h

offs:   DEFB s0-base,s1-base,s2-base
base:
s0:     LD A,'0'
        RST 10h
        RET
s1:     LD A,'1'
        RST 10h
        RET
s2:     LD A,(count)
        INC A
        LD (count),A
        RET

mmain:  RST 18h
        DEFM "HAUPTMENU",0Dh+80h
        RET
msub:   RST 18h
        DEFM "UNTERMENU",0Dh+80h
        RET

count:  DEFB 0
        END
